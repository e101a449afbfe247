/*
 * Puts install's global state in order around one run, as a fuzzing process takes many inputs in
 * turn and what one left would change the next. The console is set first and detached first. A
 * module image is loaded while an InstallRun lives, since its destructor resets the module buffer.
 */
#include "tests/fuzz/install_run.h"

#include <cstring>

#include "install/banner.h"
#include "install/config_file.h"
#include "install/console_host.h"
#include "install/ctrlc.h"
#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/program_flags.h"
#include "install/program_path.h"
#include "install/question.h"
#include "install/screen.h"

namespace fuzz {

InstallRun::InstallRun(const std::vector<platform::KeyEvent>& keys) : host(keys) {
  install::set_console_host(&host);
  install::install_ctrlc(host);
  install::att = 7;
  install::work[0] = '\0';
}

InstallRun::~InstallRun() {
  install::set_console_host(nullptr);
  install::FreeLib();
  install::drvmem.reset();
  install::driver = nullptr;
  install::drvlen = install::driversize = 0;
  install::flags = 0;
  install::path[0] = install::cnfpath[0] = '\0';
  std::strcpy(install::cnfname, "INSTALL.CNF");
  std::memcpy(install::cpr, install::cpr_initial, sizeof install::cpr);
}

ModuleInput module_input(const SplitInput& in) {
  // Without this test tail_size - 1 would wrap around.
  if (in.tail_size == 0) return {0, {}};
  return {in.tail[0], keys_of_bytes(in.tail + 1, in.tail_size - 1)};
}

void load_module(const SplitInput& in) {
  // The buffer must be had before the copy, which writes through install::driver.
  install::GetDrvMem(static_cast<unsigned>(in.head_size));
  if (in.head_size > 0) std::memcpy(install::driver, in.head, in.head_size);
  install::driversize = static_cast<unsigned>(in.head_size);
}

}  // namespace fuzz
