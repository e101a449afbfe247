// Start-up of install before its first screen: the library of a full device
// list read and sorted.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "install/console_host.h"
#include "install/driver_library.h"
#include "install/program_path.h"
#include "platform/testing/scripted_host.h"

namespace {

void BM_ReadLibAndSort200(benchmark::State& state) {
  platform::ScriptedHost host;
  install::set_console_host(&host);
  // Named from its folder, as a deep build folder would overrun the name.
  if (chdir(INSTALL_LIBRARY_FIXTURES) != 0) state.SkipWithError("no test libraries");
  std::snprintf(install::path, sizeof install::path, "devices200/");
  for (auto _ : state) {
    install::ReadLib();
    install::SortDevices();
    benchmark::DoNotOptimize(install::drv[0]);
  }
  if (install::ndrv != install::MAXDRV) state.SkipWithError("the library did not list 200 devices");
  install::FreeLib();
  install::set_console_host(nullptr);
}
BENCHMARK(BM_ReadLibAndSort200)->Unit(benchmark::kMicrosecond);

}  // namespace
