/*
 * Exercises the service table and the register facade on MemoryRegisters, without running any
 * module code. A table finds a handler by interrupt number and AH, and the handler changes the
 * registers it is given and returns the outcome that serve() passes back. The register tests cover
 * byte halves, single flags, segment addresses and bounded text reads.
 */
#include "drivers/runtime/services.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace drivers::runtime {
namespace {

// A service is written against the register facade and tested without a
// module: the registers set by hand, the table asked as the emulator asks.
TEST(ServiceTableTest, ServesByInterruptAndAh) {
  ServiceTable table;
  table.add(0x21, 0x30, Waits::NO, [](Registers& r) {
    r.set(Reg::AX, 0x0003);  // DOS 3.0
    return Served::SERVED;
  });
  table.add(0x14, 0x00, Waits::YES, [](Registers& r) {
    // AH is set before DL is checked, so a refusal still leaves 0x60E3 in AX: serve() does not
    // undo what a handler changed.
    r.set_ah(0x60);
    return r.dl() == 0 ? Served::SERVED : Served::UNSUPPORTED;
  });
  struct Case {
    uint8_t interrupt;
    uint16_t ax, dx;
    Served served;
    uint16_t ax_after;
  };
  const Case cases[] = {
      {0x21, 0x3000, 0, Served::SERVED, 0x0003},
      {0x21, 0x3100, 0, Served::UNSUPPORTED, 0x3100},  // another function
      {0x10, 0x3000, 0, Served::UNSUPPORTED, 0x3000},  // another interrupt
      {0x14, 0x00E3, 0, Served::SERVED, 0x60E3},       // AL kept
      {0x14, 0x00E3, 1, Served::UNSUPPORTED, 0x60E3},  // the handler's own refusal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.interrupt} << " " << c.ax);
    MemoryRegisters regs;
    regs.set(Reg::AX, c.ax);
    regs.set(Reg::DX, c.dx);
    EXPECT_EQ(table.serve(c.interrupt, regs), c.served);
    EXPECT_EQ(regs.get(Reg::AX), c.ax_after);
  }
  ASSERT_NE(table.find(0x14, 0x00), nullptr);
  EXPECT_EQ(table.find(0x14, 0x00)->waits, Waits::YES);
  EXPECT_EQ(table.find(0x14, 0x01), nullptr);
}

TEST(ServiceTableTest, AServiceIsAddedOnce) {
  ServiceTable table;
  auto served = [](Registers&) { return Served::SERVED; };
  table.add(0x21, 0x02, Waits::NO, served);
  // The interrupt and AH alone make the key, so a different Waits value does not permit a second
  // entry. Both failed adds leave the table at one service.
  EXPECT_THROW(table.add(0x21, 0x02, Waits::YES, served), std::logic_error);
  EXPECT_THROW(table.add(0x21, 0x03, Waits::NO, nullptr), std::logic_error);
  EXPECT_EQ(table.size(), 1u);
}

TEST(RegistersTest, HalvesFlagsAndTexts) {
  MemoryRegisters regs;
  regs.set(Reg::AX, 0x1234);
  regs.set_al(0xAB);
  EXPECT_EQ(regs.get(Reg::AX), 0x12AB);
  regs.set_ah(0xCD);
  EXPECT_EQ(regs.get(Reg::AX), 0xCDAB);
  regs.set(Reg::FLAGS, 0x0002);
  regs.set_flag(CARRY_FLAG, true);
  regs.set_flag(ZERO_FLAG, true);
  regs.set_flag(CARRY_FLAG, false);
  // Carry is set and cleared again, while the initial 0x0002 stays and zero adds 0x0040, giving
  // 0x0042.
  EXPECT_EQ(regs.get(Reg::FLAGS), 0x0042);

  regs.set(Reg::DS, 0x2000);
  regs.set(Reg::DX, 0x0010);
  EXPECT_EQ(regs.ds_dx(), 0x20010u);
  const char text[] = "COM1\0rest";
  ASSERT_TRUE(regs.write(regs.ds_dx(), text, sizeof text));
  // The second argument is the byte that ends the text, and the limit counts it: "COM1" needs 5,
  // not 4.
  EXPECT_EQ(regs.read_text(regs.ds_dx(), 0, 100), "COM1");
  EXPECT_EQ(regs.read_text(regs.ds_dx(), 0, 4), std::nullopt);  // no end within the limit
  EXPECT_EQ(regs.read_text(regs.ds_dx(), 0, 5), "COM1");

  // Nothing reaches past the 1 MiB.
  uint8_t byte = 7;
  EXPECT_FALSE(regs.write(EMULATED_MEMORY - 1, text, 2));
  EXPECT_TRUE(regs.write(EMULATED_MEMORY - 1, &byte, 1));
  EXPECT_FALSE(regs.read(EMULATED_MEMORY, &byte, 1));
  // The last byte of memory holds 7, so the search runs out of memory before its limit of 100 and
  // yields no text.
  EXPECT_EQ(regs.read_text(EMULATED_MEMORY - 1, 0, 100), std::nullopt);
}

}  // namespace
}  // namespace drivers::runtime
