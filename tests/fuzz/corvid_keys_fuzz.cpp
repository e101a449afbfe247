// The whole corvid program on arbitrary keys, in a directory holding a data
// file of each kind and a save file: it never crashes or hangs, the cursor
// stays on the page, and every file it writes is whole: a save file that
// reads back, or a plot file that the plotting program reads.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "corvid/data/save_file.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/headless_driver.h"

namespace {

struct Seed {
  const char* name;
  std::string_view bytes;
};

// Short names, so that a typed name finds them. Text-Numeric, Numeric-Numeric
// and a save file holding both kinds.
constexpr Seed seeds[] = {
    {"A.DAT", "\"one\" 1\r\n\"two\" 2.5\r\n\"three\" -3e2\r\n"},
    {"B.DAT", "1 2\r\n2,4\r\n3 -1.5e1\r\n10 100\r\n"},
    {"C.SAV",
     "\"DS\" \"Title\" \"X\" \"Y\" \"SYMBOLS\"\r\n1 0\r\n"
     "6.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0\r\n"
     "4.000000 9.900000e+030 -9.900000e+030 -9.900000e+030 2 0\r\n"
     "2 1 2 1 \"legend\"\r\n1 2\r\n3 4\r\n3 0 2 0\r\n\"a\" 1\r\n\"b\" 2\r\n\"c\" 3\r\n"
     "0 0 2 0\r\n0 0 2 0\r\n0 0 2 0\r\n\x1a"},
};

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read by its bytes: the host name a typed name became ("t:  .SAV" from
// "s:t:  ", or bytes of code page 437) is no longer the name that was typed.
bool is_save_file(const std::string& bytes) {
  corvid::ChartState state;
  platform::DosFileReader in;
  in.open_bytes(bytes);
  return corvid::read_save_file(in, state);
}

// A plot file the plotting program reads whole.
bool is_plot_file(std::string_view bytes) {
  penplot::PlotCommands commands;
  std::string error;
  return penplot::read_plot_bytes(bytes, "PLOT", &commands, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::clear_scratch_dir();
  std::map<std::string, std::string> before;
  for (const Seed& seed : seeds) {
    fuzz::write_scratch_file(seed.name, reinterpret_cast<const uint8_t*>(seed.bytes.data()), seed.bytes.size());
    before[seed.name] = std::string(seed.bytes);
  }
  std::vector<platform::KeyEvent> keys = fuzz::keys_of_bytes(data, size);
  {
    corvid_test::Headless h;
    // A typed name never leads out of the directory: these runs may be root.
    for (const platform::KeyEvent& k : keys)
      if (k.ch != '/' && k.ch != '\\') h.key(k);
    h.run_main_loop();
    fuzz::check_screen(h.screen());
  }
  for (const std::string& name : fuzz::scratch_files()) {
    std::string bytes = file_bytes(name);
    auto seed = before.find(name);
    if (seed != before.end() && seed->second == bytes) continue;
    if (name.rfind(".~", 0) == 0) std::abort();  // a temporary file left behind
    if (!is_save_file(bytes) && !is_plot_file(bytes)) std::abort();
  }
  return 0;
}
