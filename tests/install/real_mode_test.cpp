#include "install/real_mode.h"

#include <gtest/gtest.h>

#include <vector>

#include "console_fixture.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

class RealModeTest : public ConsoleTest {
 protected:
  void SetUp() override { load_image(read_module_file(fixture_module("traps"))); }
  RoutineResult run(int subdrv, uint64_t budget = ROUTINE_BUDGET) {
    return run_routine(driver, drvlen, routine_of(subdrv), budget);
  }
};

TEST_F(RealModeTest, EveryWayOfEndingIsToldApart) {
  struct Case {
    int subdrv;
    const char* what;
    RoutineEnd end;
  };
  const Case cases[] = {
      {1, "returns -1", RoutineEnd::RETURNED},
      {2, "endless loop", RoutineEnd::BUDGET},
      {3, "jump past the 1 MiB", RoutineEnd::FAULT},
      {4, "read past the 1 MiB", RoutineEnd::FAULT},
      {5, "write past the 1 MiB", RoutineEnd::FAULT},
      {6, "INT 13h", RoutineEnd::UNSUPPORTED_INT},
      {7, "INT 21h function 3Dh", RoutineEnd::UNSUPPORTED_INT},
      {8, "IN", RoutineEnd::PORT_IO},
      {9, "OUT", RoutineEnd::PORT_IO},
      {10, "HLT", RoutineEnd::HALTED},
      {11, "UD2", RoutineEnd::INVALID_OPCODE},
      {12, "divide by zero", RoutineEnd::CPU_EXCEPTION},
      {17, "LOCK CMP, which aborts the emulator", RoutineEnd::CRASHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load_image(read_module_file(fixture_module("traps")));
    // Instructions that run out long before the routine's time does, on
    // however busy a machine, so that the endless loop ends on its count.
    RoutineResult result = run(c.subdrv, 100'000);
    EXPECT_EQ(result.end, c.end);
    if (c.end != RoutineEnd::RETURNED) {
      EXPECT_EQ(result.ax, -1);
    }
  }
  EXPECT_EQ(host.screen().row_text(0), std::string(80, ' '));  // nothing printed on the way
}

// The image as the routine left it comes back, the installation part too.
TEST_F(RealModeTest, TheImageComesBackAsTheRoutineLeftIt) {
  std::vector<uint8_t> expected(driver, driver + drvlen);
  drvdata want(expected.data());
  want.set_npens(7);
  want.set_xwid(9.5f);
  want.set_flags(0x0081);
  expected.back() = 0x5A;  // the marker, the module's last byte
  RoutineResult result = run(0);
  EXPECT_EQ(result.end, RoutineEnd::RETURNED);
  EXPECT_EQ(result.ax, 0);
  EXPECT_EQ(std::vector<uint8_t>(driver, driver + drvlen), expected);

  EXPECT_EQ(run(15).end, RoutineEnd::RETURNED);
  EXPECT_EQ(dd().nbit(), 6);
}

// The result is AX as a signed 16-bit number.
TEST_F(RealModeTest, ResultIsSignedAx) {
  EXPECT_EQ(run(1).ax, -1);
  EXPECT_EQ(run(14).ax, -2);
  EXPECT_EQ(dd().npens(), 3);  // what the failing routine did is kept
}

// The budget counts instructions: a few hundred are not enough for a loop,
// and a routine of a handful runs within a budget of ten.
TEST_F(RealModeTest, BudgetCountsInstructions) {
  EXPECT_EQ(run(2, 300).end, RoutineEnd::BUDGET);
  EXPECT_EQ(run(14, 10).end, RoutineEnd::RETURNED);
  EXPECT_EQ(run(14, 1).end, RoutineEnd::BUDGET);
}

// The host's time for a routine is bounded too: a loop ends even with a
// budget it could never use up, and so does one that rewrites its own code,
// which the emulator runs dozens of times slower.
TEST_F(RealModeTest, TheHostsTimeForARoutineIsBounded) {
  constexpr uint64_t ENDLESS = 1'000'000'000'000;
  EXPECT_EQ(run(2, ENDLESS).end, RoutineEnd::TIME_LIMIT);
  EXPECT_EQ(run(16, ENDLESS).end, RoutineEnd::TIME_LIMIT);
  EXPECT_EQ(run(16).end, RoutineEnd::TIME_LIMIT);
}

TEST_F(RealModeTest, RefusesWhatCannotBeCalled) {
  EXPECT_EQ(run_routine(driver, drvlen, static_cast<uint16_t>(drvlen)).end, RoutineEnd::BAD_CALL);
  std::vector<uint8_t> big(MAX_IMAGE + 1, 0xCB);
  EXPECT_EQ(run_routine(big.data(), MAX_IMAGE + 1, 0).end, RoutineEnd::BAD_CALL);
  // A whole segment of RETFs is fine.
  EXPECT_EQ(run_routine(big.data(), MAX_IMAGE, 0xFFFF).end, RoutineEnd::RETURNED);
}

}  // namespace
}  // namespace install::testing
