// Writes a configuration file for each printer model of the sample modules,
// installed as install would (the keys its questions want given), for the
// benchmark and for trying the modules by hand:
//   printer_configs DIR     ->  DIR/dotmat0.cnf ... DIR/laser5.cnf
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/printers/module_test_host.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  struct Model {
    const char* module;
    const char* keys[6];
  };
  // The 24-pin at 360 dpi is asked its passes, the colour inkjets their
  // mode (colour), the 300 dpi laser its memory (1 MB).
  const Model models[] = {{"dotmat", {"", "", "", "", "", "2\r"}},
                          {"inkjet", {"", "", "1", "1", "", "1"}},
                          {"laser", {"", "", "2", "", "", ""}}};
  for (const Model& m : models)
    for (int sub = 0; sub < 6; sub++) {
      corvid_test::ModuleTestHost host(m.module, sub, m.keys[sub]);
      std::string path = std::string(argv[1]) + "/" + m.module + std::to_string(sub) + ".cnf";
      std::ofstream out(path, std::ios::binary);
      out << host.config_file();
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  return 0;
}
