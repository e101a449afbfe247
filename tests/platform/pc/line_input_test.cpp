// The DOS line input and the keyboard interrupt it raises.
#include "platform/pc/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/scripted_host.h"

namespace {

using platform::ScriptedHost;

int handled = 0;
void count_break(platform::Host&) { ++handled; }
[[noreturn]] void exit_with_7(platform::Host&) { throw platform::ProgramExit{7}; }

TEST(DosLineInput, EchoesInTheCellsAttributeAndEditsTheLine) {
  ScriptedHost host(platform::keys_of_text("ab\x1b" "cd\bx\x01\r"));
  host.screen().put(3, 2, ' ', 0x70);
  host.screen().set_cursor(3, 2);
  char line[16];
  EXPECT_EQ(platform::dos_line_input(host, 16, line), 3);
  EXPECT_STREQ(line, "cx\x01");
  EXPECT_EQ(host.screen().row_text(3).substr(0, 8), "  cx^A  ");
  // Teletype output keeps the attribute already in the cell.
  EXPECT_EQ(host.screen().at(3, 2).attr, 0x70);
  EXPECT_EQ(host.screen().at(3, 3).attr, 0x07);
}

TEST(DosLineInput, CtrlCRaisesTheProgramsBreakHandler) {
  struct Case {
    platform::BreakHandler handler;
    int status;
  };
  // A handler that returns still ends the program, as DOS's default does.
  for (const Case& c : {Case{nullptr, 1}, Case{count_break, 1}, Case{exit_with_7, 7}}) {
    handled = 0;
    ScriptedHost host(platform::keys_of_text("a\x03z\r"));
    host.set_break_handler(c.handler);
    char line[8];
    try {
      platform::dos_line_input(host, 8, line);
      ADD_FAILURE() << "Ctrl-C did not end the input";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.status, c.status);
    }
    EXPECT_EQ(handled, c.handler == count_break ? 1 : 0);
    EXPECT_EQ(host.screen().row_text(0).substr(0, 3), "a^C");
    EXPECT_EQ(host.keys_left(), 2u);  // the keys after Ctrl-C stay unread
    EXPECT_TRUE(host.key_ready());
  }
}

}  // namespace
