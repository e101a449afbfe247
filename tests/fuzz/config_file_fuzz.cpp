// install's configuration reader on an arbitrary INSTALL.CNF; a
// configuration it takes is saved again and must come back byte for byte.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "install/config_file.h"
#include "install/driver_memory.h"
#include "install/program_flags.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/install_run.h"

namespace {

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = fuzz::write_scratch_file("INSTALL.CNF", data, size);
  // Yes to the save question, and a key for each message after it.
  fuzz::InstallRun run(platform::keys_of_text("Y\r    "));
  run.run([&] {
    if (install::ReadPP() != 1) return;
    if (install::driversize > install::drvlen) std::abort();
    std::string image(reinterpret_cast<const char*>(data), 2 + install::driversize);
    install::flags = install::FLAG_LOADED | install::FLAG_CHANGED;
    if (install::InstallPP() != 1) std::abort();
    if (file_bytes(path) != image) std::abort();
  });
  return 0;
}
