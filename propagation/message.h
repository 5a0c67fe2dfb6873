// A fixed message of the module: the text host code sees and the identifier
// it can branch on (err.identifier) or silence a warning by
// (warning ('off', id)). Every identifier is the name of the entry that
// raises it, ':' and a short camel-case name ("quillomar_path:dSize"); the
// front's messages are quillomar's ("quillomar:duplicateStart"). A
// condition another entry shares with quillomar keeps quillomar's
// identifier there: memory no entry can have but the path entries'
// ("quillomar:outOfMemory"), and in quillomar_batch every test quillomar
// makes too. Each entry's messages, and which of quillomar's it raises as
// they are, stand in its table (gateway/arguments/message_tables.h).
#ifndef QUILLOMAR_PROPAGATION_MESSAGE_H
#define QUILLOMAR_PROPAGATION_MESSAGE_H

struct Message {
  const char *identifier;
  const char *text;
};

#endif
