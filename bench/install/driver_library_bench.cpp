// Start-up of install before its first screen: the library of a full device
// list read and sorted.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "install/console_host.h"
#include "install/driver_library.h"
#include "install/program_path.h"
#include "platform/testing/scripted_host.h"

namespace {

void BM_ReadLibAndSort200(benchmark::State& state) {
  platform::ScriptedHost host;
  install::set_console_host(&host);
  std::snprintf(install::path, sizeof install::path, "%s/devices200/", INSTALL_LIBRARY_FIXTURES);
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
