// Choosing a device: its module read from the sample library and its
// installation routine run in a fresh emulator, as GetPP does each time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "install/console_host.h"
#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/load_driver.h"
#include "install/program_path.h"
#include "install/run_install.h"
#include "platform/testing/scripted_host.h"

namespace {

void BM_LoadAndRunInstall(benchmark::State& state) {
  platform::ScriptedHost host;
  install::set_console_host(&host);
  std::snprintf(install::path, sizeof install::path, "%s", SAMPLE_LIBRARY_DIR);
  install::ReadLib();
  install::SortDevices();
  // A drum plotter: its routine copies a model record and picks a size table.
  int index = 0;
  for (int i = 0; i < install::ndrv; ++i)
    if (std::strcmp(install::drv[i]->name(), "Drum Plotter, 8 Pens, E Size") == 0) index = i;
  for (auto _ : state) {
    int subdrv = 0;
    if (install::LoadDriver(index, subdrv) != 1 || install::RunInstall(subdrv) != 1) {
      state.SkipWithError("the routine did not run");
      break;
    }
    benchmark::DoNotOptimize(install::driver[install::DD_NPENS]);
  }
  install::FreeLib();
  install::set_console_host(nullptr);
}
BENCHMARK(BM_LoadAndRunInstall)->Unit(benchmark::kMicrosecond);

}  // namespace
