// install: configures one printer or plotter for the plotting programs,
// in a terminal.
#include <cstdio>
#include <exception>
#include <string>

#include "install/command_line.h"
#include "install/console_host.h"
#include "install/ctrlc.h"
#include "install/program_flow.h"
#include "platform/pc/dos_files.h"
#include "platform/terminal/terminal_host.h"

int main(int argc, char** argv) {
  std::string info;
  if (install::info_option(argc, argv, &info)) {
    std::fputs(info.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }
  platform::TerminalHost host("install");
  host.set_signals_break(true);
  host.set_leave_text(true);
  if (!host.start()) {
    std::fprintf(stderr, "install: %s\n", host.error().c_str());
    return 1;
  }
  install::set_console_host(&host);
  install::install_ctrlc(host);
  int status = 1;
  try {
    install::run_install_program(argc, argv, platform::dos_program_directory());
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  } catch (const std::exception& e) {
    // Not a way the program ends by design; the terminal is given back all the same.
    host.stop();
    std::fprintf(stderr, "install: %s\n", e.what());
    return 1;
  }
  host.stop();
  return status;
}
