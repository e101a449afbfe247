// The whole install program on arbitrary keys, over the sample driver
// library: it never crashes or hangs, and the only file it leaves beside the
// library is a configuration that it reads back. The first byte picks menu
// mode ("/c", odd) or direct mode (even); the rest are the keys.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "install/config_file.h"
#include "install/program_flow.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

namespace {

const std::string& sample_library() {
  static const std::string bytes = [] {
    std::ifstream in(SAMPLE_LIBRARY_DIR "/INSTALL.DLB", std::ios::binary);
    std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (read.empty()) std::abort();
    return read;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return -1;
  fuzz::clear_scratch_dir();
  const std::string& library = sample_library();
  fuzz::write_scratch_file("INSTALL.DLB", reinterpret_cast<const uint8_t*>(library.data()), library.size());
  bool menu_mode = (data[0] & 1) != 0;
  {
    fuzz::InstallRun run(fuzz::keys_of_bytes(data + 1, size - 1));
    std::vector<const char*> args = {"install"};
    if (menu_mode) args.push_back("/c");
    run.run([&] { install::run_install_program(static_cast<int>(args.size()), args.data(), ""); });
    fuzz::check_screen(run.host.screen());
  }
  for (const std::string& name : fuzz::scratch_files()) {
    if (name == "INSTALL.DLB") continue;
    if (name != "INSTALL.CNF") std::abort();
    fuzz::InstallRun reread({});
    int read = 0;
    reread.run([&] { read = install::ReadPP(); });
    if (read != 1) std::abort();
  }
  return 0;
}
