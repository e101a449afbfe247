// install's console services served from their table with registers and
// memory set by hand: no module, no emulator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console_fixture.h"
#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"
#include "install/console_services.h"

namespace install::testing {
namespace {

using drivers::runtime::EMULATED_MEMORY;
using drivers::runtime::MemoryRegisters;
using drivers::runtime::Reg;
using drivers::runtime::Served;
using drivers::runtime::ServiceTable;
using drivers::runtime::Waits;

class ConsoleTableTest : public ConsoleTest {
 protected:
  ConsoleTableTest() { console.add_to(table); }
  // Serves INT `interrupt` with AX and DS:DX as given.
  Served serve(uint8_t interrupt, uint16_t ax, uint32_t ds_dx = 0) {
    regs.set(Reg::AX, ax);
    regs.set(Reg::DS, static_cast<uint16_t>(ds_dx >> 4));
    regs.set(Reg::DX, static_cast<uint16_t>(ds_dx & 0xF));
    return table.serve(interrupt, regs);
  }
  void put(uint32_t at, const std::string& bytes) { ASSERT_TRUE(regs.write(at, bytes.data(), bytes.size())); }

  ConsoleServices console;
  ServiceTable table;
  MemoryRegisters regs;
};

// The services that wait for the user's key are the ones whose time is not
// the routine's; every other one is the routine's own.
TEST_F(ConsoleTableTest, OnlyTheKeyWaitsWait) {
  struct Case {
    uint8_t interrupt, function;
    Waits waits;
  };
  const Case cases[] = {
      {0x21, 0x01, Waits::YES}, {0x21, 0x02, Waits::NO}, {0x21, 0x06, Waits::NO}, {0x21, 0x07, Waits::YES},
      {0x21, 0x08, Waits::YES}, {0x21, 0x09, Waits::NO}, {0x21, 0x0A, Waits::YES}, {0x10, 0x02, Waits::NO},
      {0x10, 0x03, Waits::NO},  {0x10, 0x0E, Waits::NO}, {0x16, 0x00, Waits::YES}, {0x16, 0x01, Waits::NO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int{c.interrupt} << "h " << int{c.function} << "h");
    ASSERT_NE(table.find(c.interrupt, c.function), nullptr);
    EXPECT_EQ(table.find(c.interrupt, c.function)->waits, c.waits);
  }
  EXPECT_EQ(table.size(), std::size(cases));
}

TEST_F(ConsoleTableTest, TextsAndBuffersMustLieInMemory) {
  put(0x20000, "Hi$");
  EXPECT_EQ(serve(0x21, 0x0900, 0x20000), Served::SERVED);
  EXPECT_EQ(trimmed(0), "Hi");
  EXPECT_EQ(regs.al(), '$');

  // A text without its '$' before memory ends, a line buffer past it:
  // nothing is shown and no key is taken.
  put(EMULATED_MEMORY - 4, "abcd");
  EXPECT_EQ(serve(0x21, 0x0900, EMULATED_MEMORY - 4), Served::BAD_ACCESS);
  put(EMULATED_MEMORY - 3, std::string(1, '\x05'));
  type("12\r");
  EXPECT_EQ(serve(0x21, 0x0A00, EMULATED_MEMORY - 3), Served::BAD_ACCESS);
  EXPECT_EQ(trimmed(0), "Hi");
  EXPECT_EQ(host.keys_left(), 3u);

  // The same line into a buffer that fits: count, bytes, and the Enter.
  put(0x30000, std::string(1, '\x05'));
  EXPECT_EQ(serve(0x21, 0x0A00, 0x30000), Served::SERVED);
  char back[5] = {};
  ASSERT_TRUE(regs.read(0x30000, back, sizeof back));
  EXPECT_EQ(std::string(back, sizeof back), std::string("\x05\x02" "12\r", 5));
}

TEST_F(ConsoleTableTest, CursorAndCharacters) {
  regs.set(Reg::DX, 0x0304);
  regs.set(Reg::AX, 0x0200);
  EXPECT_EQ(table.serve(0x10, regs), Served::SERVED);
  regs.set(Reg::AX, 0x0E41);
  EXPECT_EQ(table.serve(0x10, regs), Served::SERVED);
  regs.set(Reg::AX, 0x0300);
  EXPECT_EQ(table.serve(0x10, regs), Served::SERVED);
  EXPECT_EQ(regs.get(Reg::DX), 0x0305);
  EXPECT_EQ(regs.get(Reg::CX), 0x0607);
  EXPECT_EQ(host.screen().at(3, 4).ch, 'A');

  regs.set(Reg::DX, 'Z');
  regs.set(Reg::AX, 0x0200);
  EXPECT_EQ(table.serve(0x21, regs), Served::SERVED);
  EXPECT_EQ(regs.al(), 'Z');
  EXPECT_EQ(host.screen().at(3, 5).ch, 'Z');
  EXPECT_EQ(serve(0x21, 0x3D00), Served::UNSUPPORTED);
}

}  // namespace
}  // namespace install::testing
