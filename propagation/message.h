// A fixed message of the module: the text host code sees and the identifier
// it can branch on (err.identifier) or silence a warning by
// (warning ('off', id)). Every identifier is "quillomar:" and a short
// camel-case name.
#ifndef QUILLOMAR_PROPAGATION_MESSAGE_H
#define QUILLOMAR_PROPAGATION_MESSAGE_H

struct Message {
  const char *identifier;
  const char *text;
};

#endif
