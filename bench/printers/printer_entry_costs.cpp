// The instructions and time each printer model's entries take for a page:
// a chart-like drawing of N strokes (a frame, a grid, curves of short
// strokes) through the module in the emulator, instructions counted.
// Usage: printer_entry_costs [STROKES] [--uncounted]    (default 5000)
// --uncounted runs the emulator without counting, for its own speed: the
// instruction columns are then 0.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/printers/module_test_host.h"

namespace {

struct Model {
  const char* module;
  int subdrv;
  const char* keys;
};

}  // namespace

int main(int argc, char** argv) {
  int strokes = argc > 1 ? std::atoi(argv[1]) : 5000;
  bool counted = !(argc > 2 && std::string(argv[2]) == "--uncounted");
  const Model models[] = {{"dotmat", 0, ""}, {"dotmat", 1, ""}, {"dotmat", 2, ""},  {"dotmat", 3, ""},
                          {"dotmat", 4, ""}, {"dotmat", 5, "2\r"}, {"inkjet", 0, ""},  {"inkjet", 1, ""},
                          {"inkjet", 2, "1"}, {"inkjet", 3, "1"}, {"inkjet", 4, ""},  {"inkjet", 5, "1"},
                          {"laser", 0, ""},  {"laser", 1, ""},  {"laser", 2, "2"}, {"laser", 3, ""},
                          {"laser", 4, ""},  {"laser", 5, ""}};
  std::printf("%-30s %8s %12s %10s %12s %9s %10s\n", "model", "strokes", "line instr", "line max", "term instr",
              "term s", "bytes");
  for (const Model& m : models) {
    corvid_test::ModuleTestHost host(m.module, m.subdrv, m.keys, counted);
    float xdpi = host.get_float(140), ydpi = host.get_float(144);
    int w = std::min<int>(static_cast<int>(std::lround(host.get_float(148) * xdpi)), host.get_word(156) + 1);
    int h = std::min<int>(static_cast<int>(std::lround(host.get_float(152) * ydpi)), host.get_word(158) + 1);
    if (host.saveadd() != 0 || host.init("OUT.PRN") != 0 || host.setpen(1) != 0) return 1;
    uint64_t line_total = 0, line_max = 0;
    auto line = [&](int x1, int y1, int x2, int y2) {
      if (host.line(x1, y1, x2, y2) != 0) std::exit(1);
      uint64_t n = host.cost("line").instructions;
      line_total += n;
      line_max = std::max(line_max, n);
    };
    int n = 0;
    for (int k = 0; k <= 10 && n < strokes; k++, n += 2) {  // grid
      line(k * (w - 1) / 10, 0, k * (w - 1) / 10, h - 1);
      line(0, k * (h - 1) / 10, w - 1, k * (h - 1) / 10);
    }
    const double pi = std::acos(-1.0);
    for (int k = 0; n < strokes; k++, n++) {  // curves of 100 strokes across the plot
      int curve = k / 100, i = k % 100;
      auto at = [&](int j) {
        double t = j / 100.0;
        return std::pair<int, int>{static_cast<int>(t * (w - 1)),
                                   static_cast<int>((0.5 + 0.4 * std::sin(2 * pi * t + curve)) * (h - 1))};
      };
      auto [x1, y1] = at(i);
      auto [x2, y2] = at(i + 1);
      line(x1, y1, x2, y2);
    }
    if (host.setpen(0) != 0 || host.term() != 0) return 1;
    std::printf("%-30s %8d %12llu %10llu %12llu %9.3f %10zu\n",
                (std::string(m.module) + " sub-driver " + std::to_string(m.subdrv)).c_str(), n,
                static_cast<unsigned long long>(line_total), static_cast<unsigned long long>(line_max),
                static_cast<unsigned long long>(host.cost("term").instructions), host.cost("term").seconds,
                host.output().size());
  }
  return 0;
}
