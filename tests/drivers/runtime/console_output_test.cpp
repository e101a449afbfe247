/*
 * Checks INT 21h functions 02h and 09h through a service table, with registers and memory set by
 * hand. The fixture's serve() loads AX and DX and dispatches, while the console callback gathers
 * the text in shown and reports whether it waited. Registers, memory and shown carry over between
 * calls in one test, so DS and the string must be set before function 09h.
 */
#include "drivers/runtime/console_output.h"

#include <gtest/gtest.h>

#include <string>

namespace drivers::runtime {
namespace {

// The console both programs give module code, on a clock that moves 7 ns a
// reading and a console that waits for a bell's tone whenever it shows one.
struct DosConsoleOutputTest : ::testing::Test {
  std::string shown;
  int64_t now = 1000;
  ServiceTable table;
  MemoryRegisters regs;

  DosConsoleOutputTest() {
    add_console_output_services(table, {[this](std::string_view text) {
                                          shown += text;
                                          return text.find('\a') != std::string_view::npos;
                                        },
                                        [this] { return now += 7; }});
  }
  Served serve(uint16_t ax, uint16_t dx) {
    regs.set(Reg::AX, ax);
    regs.set(Reg::DX, dx);
    return table.serve(0x21, regs);
  }
};

TEST_F(DosConsoleOutputTest, ShowsWhatDosShowsAndLeavesAlAsDosDoes) {
  EXPECT_EQ(serve(0x0200, 'Z'), Served::SERVED);
  EXPECT_EQ(regs.al(), 'Z');
  regs.set(Reg::DS, 0x2000);
  const char text[] = "Hi there$not this";
  ASSERT_TRUE(regs.write(0x20010, text, sizeof text));
  // DS:DX is 0x2000 * 16 + 0x10 = 0x20010, where the text was written; output stops before the
  // '$'.
  EXPECT_EQ(serve(0x0900, 0x0010), Served::SERVED);
  EXPECT_EQ(regs.al(), '$');
  EXPECT_EQ(shown, "ZHi there");
  EXPECT_EQ(regs.waited_ns(), 0) << "text without a bell is the module's own time";
  EXPECT_EQ(table.size(), 2u);
}

TEST_F(DosConsoleOutputTest, ATextMustEndWithinMemoryAndABellsToneIsNotTheModules) {
  regs.set(Reg::DS, 0xFFFF);
  ASSERT_TRUE(regs.write(EMULATED_MEMORY - 4, "abcd", 4));
  // DX comes to 12, so the text fills the last four bytes of memory with no '$', and nothing of it
  // is shown.
  EXPECT_EQ(serve(0x0900, EMULATED_MEMORY - 4 - 0xFFFF0), Served::BAD_ACCESS);
  EXPECT_EQ(shown, "");

  EXPECT_EQ(serve(0x0200, '\a'), Served::SERVED);
  EXPECT_EQ(shown, "\a");
  EXPECT_EQ(regs.waited_ns(), 7) << "the time between the clock's readings around the bell";
}

}  // namespace
}  // namespace drivers::runtime
