// The bells of installation routines hold install for a bounded time: those
// of one service call ring as one, and a routine rings ROUTINE_BELLS at most.
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "install/console_services.h"
#include "install/real_mode.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

class ConsoleBellsTest : public ConsoleTest {};

TEST_F(ConsoleBellsTest, BellsArePacedPerCallAndPerRoutine) {
  struct Case {
    int subdrv;
    const char* what;
    int beeps;
    const char* row0;  // the bells print nothing, the letters round them do
  };
  const Case cases[] = {
      {0, "60,000 bells in one string", 1, "AB"},
      {1, "ten calls of a bell", ROUTINE_BELLS, ""},
      {2, "a bell through each output service", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host = platform::ScriptedHost();
    install_ctrlc(host);
    load_image(read_module_file(fixture_module("bells")));
    RoutineResult result = run_routine(driver, drvlen, routine_of(c.subdrv));
    EXPECT_EQ(result.end, RoutineEnd::RETURNED);
    EXPECT_EQ(result.ax, 0);
    EXPECT_EQ(host.beeps(), c.beeps);
    EXPECT_EQ(trimmed(0), c.row0);
  }
}

}  // namespace
}  // namespace install::testing
