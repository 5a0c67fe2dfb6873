// Every row of every entry's table of messages (gateway/arguments/message_tables.h)
// held to a call that raises it (message_calls.h): the call ends with the
// row's identifier and its text, the call's numbers and names put in; and
// every row has such a call, so that a row taken out of a table, or a call
// taken out of the list, fails here. The tables themselves are held to
// what host code sees today (message_listing.h), each identifier in its
// entry's voice or in quillomar's, and each lower layer's message in the
// grid front's own.
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_tables.h"
#include "gateway/grid_arguments/grid_front_messages.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "propagation/front_messages.h"
#include "tests/gateway/message_calls.h"
#include "tests/gateway/message_listing.h"
#include "tests/support/allocation_control.h"

namespace {

using namespace message_calls;

const MessageTable *const tables[] = {&quillomar_message_table, &batch_message_table,
                                      &grid_message_table,      &grid_front_message_table,
                                      &path_message_table,      &allocation_message_table};

const MessageTable *table_of(const std::string &entry) {
  for (const MessageTable *table : tables)
    if (entry == table->entry) return table;
  return nullptr;
}

const MessageRow *row_of(const MessageTable &table, const std::string &name) {
  for (std::size_t i = 0; i < table.count; ++i)
    if (name == table.rows[i].name) return &table.rows[i];
  return nullptr;
}

// `format` with each %zu or %s replaced, in order, by what `filled` holds
// for it; empty when the counts differ, which no text of a message is.
std::string filled_in(const std::string &format, const std::vector<std::string> &filled) {
  std::string text;
  std::size_t used = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const bool zu = format.compare(i, 3, "%zu") == 0;
    const bool s = format.compare(i, 2, "%s") == 0;
    if (!zu && !s) {
      text += format[i];
      continue;
    }
    if (used == filled.size()) return "";
    text += filled[used++];
    i += zu ? 2 : 1;
  }
  return used == filled.size() ? text : "";
}

std::vector<MessageCall> calls_reaching_the_module() {
  std::vector<MessageCall> calls;
  for (MessageCall &c : every_call())
    if (c.ending != Ending::elsewhere) calls.push_back(std::move(c));
  return calls;
}

class MessageCalls : public testing::TestWithParam<MessageCall> {};

TEST_P(MessageCalls, EndWithTheirRowsMessage) {
  const MessageCall &c = GetParam();
  const MessageTable *table = table_of(c.voice);
  ASSERT_NE(table, nullptr) << "no table of " << c.voice;
  const MessageRow *row = row_of(*table, c.row);
  ASSERT_NE(row, nullptr) << c.voice << " has no row " << c.row;
  const std::string identifier = row->message->identifier;
  const std::string text = filled_in(row->message->text, c.filled);
  ASSERT_FALSE(text.empty()) << "the call fills in " << c.filled.size() << " of \""
                             << row->message->text << "\"";

  BuiltinHost host;
  const long live = allocations_live();
  const CallResult result = run_message_call(host, c);
  EXPECT_EQ(allocations_live(), live) << "the call left a block of the module's behind";
  switch (c.ending) {
    case Ending::error:
      EXPECT_FALSE(result.ok);
      EXPECT_FALSE(result.interrupted);
      EXPECT_EQ(result.error_identifier, identifier);
      EXPECT_EQ(result.error, text);
      break;
    case Ending::warning: {
      EXPECT_TRUE(result.ok) << result.error;
      ASSERT_EQ(result.warnings.size(), result.warning_identifiers.size());
      bool raised = false;
      for (std::size_t i = 0; i < result.warnings.size(); ++i)
        raised =
            raised || (result.warning_identifiers[i] == identifier && result.warnings[i] == text);
      EXPECT_TRUE(raised) << "no warning " << identifier << " \"" << text << "\"";
      break;
    }
    case Ending::interrupted:
      // The built-in host ends the call as a host with an interrupt of its
      // own does, and keeps no text.
      EXPECT_TRUE(result.interrupted);
      EXPECT_FALSE(result.ok);
      EXPECT_GT(host.polls_made(), 0);
      break;
    case Ending::elsewhere: break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, MessageCalls, testing::ValuesIn(calls_reaching_the_module()),
                         [](const testing::TestParamInfo<MessageCall> &param) {
                           return param.param.name;
                         });

TEST(MessageTables, EveryRowHasACallAndEveryCallARow) {
  std::set<std::pair<std::string, std::string>> called;
  for (const MessageCall &c : every_call()) {
    called.insert({c.voice, c.row});
    const MessageTable *table = table_of(c.voice);
    EXPECT_TRUE(table != nullptr && row_of(*table, c.row) != nullptr)
        << c.name << " names no row: " << c.voice << " " << c.row;
    if (c.ending == Ending::elsewhere) {
      EXPECT_NE(c.elsewhere, nullptr) << c.name;
    }
  }
  for (const MessageTable *table : tables)
    for (std::size_t i = 0; i < table->count; ++i)
      EXPECT_EQ(called.count({table->entry, table->rows[i].name}), 1u)
          << "no call raises " << table->entry << " " << table->rows[i].name;
}

// The tables hold what host code sees today, row for row (message_listing.h).
TEST(MessageTables, HoldTheListedMessages) {
  std::string listed;
  for (const MessageTable *table : tables)
    for (std::size_t i = 0; i < table->count; ++i) {
      const MessageRow &row = table->rows[i];
      listed += std::string(table->entry) + "\t" + row.name + "\t" + row.message->identifier +
                "\t" + row.message->text + "\n";
    }
  EXPECT_EQ(listed, message_listing);
}

// Every identifier is an entry's name, ':', and a camel-case name: the
// entry's own, or quillomar's for a condition quillomar has (then one of
// quillomar's identifiers, never another entry's); and no row is named
// twice in a table.
TEST(MessageTables, EachIdentifierIsItsEntrysOrQuillomars) {
  std::set<std::string> quillomar_identifiers;
  for (std::size_t i = 0; i < quillomar_message_table.count; ++i)
    quillomar_identifiers.insert(quillomar_message_table.rows[i].message->identifier);
  for (const MessageTable *table : tables) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < table->count; ++i) {
      const MessageRow &row = table->rows[i];
      SCOPED_TRACE(std::string(table->entry) + " " + row.name);
      EXPECT_TRUE(names.insert(row.name).second) << "named twice";
      const std::string identifier = row.message->identifier;
      const std::size_t colon = identifier.find(':');
      ASSERT_NE(colon, std::string::npos) << identifier;
      const std::string voice = identifier.substr(0, colon);
      const std::string name = identifier.substr(colon + 1);
      EXPECT_TRUE(voice == table->entry ||
                  (voice == "quillomar" && quillomar_identifiers.count(identifier) == 1))
          << identifier;
      ASSERT_FALSE(name.empty());
      EXPECT_TRUE(name[0] >= 'a' && name[0] <= 'z') << identifier;
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
      })) << identifier;
    }
  }
}

// The grid front gives every message of the grid's, quillomar's and the
// front's that it raises a form of its own: the same text under its own
// identifier, a row of its table; quillomar's memory message aside.
TEST(MessageTables, TheGridFrontHasItsOwnFormOfEveryLowerMessage) {
  std::vector<const Message *> lower;
#define LOWER_GRID(row, name, text) lower.push_back(&message_grid_##row);
#define LOWER_QUILLOMAR(row, name, text) lower.push_back(&message_##row);
  QUILLOMAR_GRID_COST_MESSAGES(LOWER_GRID)
  QUILLOMAR_GRID_OPTION_MESSAGES(LOWER_GRID)
  QUILLOMAR_POINT_MESSAGES(LOWER_QUILLOMAR)
  QUILLOMAR_FRONT_MESSAGES(LOWER_QUILLOMAR)
#undef LOWER_GRID
#undef LOWER_QUILLOMAR
  std::set<const Message *> rows;
  for (std::size_t i = 0; i < grid_front_message_table.count; ++i)
    rows.insert(grid_front_message_table.rows[i].message);
  for (const Message *message : lower) {
    SCOPED_TRACE(message->identifier);
    const Message &own = grid_front_message(*message);
    EXPECT_EQ(rows.count(&own), 1u) << "not a row of the grid front's table";
    EXPECT_EQ(std::string(own.identifier).rfind("quillomar_grid_front:", 0), 0u) << own.identifier;
    EXPECT_STREQ(own.text, message->text);
  }
  const Message &H_class = grid_front_message(message_H_class);
  EXPECT_STREQ(H_class.identifier, "quillomar_grid_front:hClass");
  EXPECT_STREQ(H_class.text,
               "H must be a real numeric array (double, single or an integer class).");
  EXPECT_EQ(&grid_front_message(message_out_of_memory), &message_out_of_memory);
}

}  // namespace
