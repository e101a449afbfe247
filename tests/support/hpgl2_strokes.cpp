#include "tests/support/hpgl2_strokes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace corvid_test {

namespace {

[[noreturn]] void fault(const std::string& what, size_t at) {
  throw std::runtime_error("HP-GL/2, byte " + std::to_string(at) + ": " + what);
}

bool separator(char c) { return c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

}  // namespace

Hpgl2Drawing decode_hpgl2(const std::string& s) {
  Hpgl2Drawing d;
  long x = 0, y = 0;
  bool down = false, relative = false;
  size_t i = 0;
  while (i < s.size()) {
    if (separator(s[i]) || s[i] == ';') {
      i++;
      continue;
    }
    size_t start = i;
    if (i + 1 >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i])) ||
        !std::isalpha(static_cast<unsigned char>(s[i + 1])))
      fault("not a command", start);
    std::string m{static_cast<char>(std::toupper(static_cast<unsigned char>(s[i]))),
                  static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])))};
    i += 2;
    std::vector<double> args;
    for (;;) {
      while (i < s.size() && separator(s[i])) i++;
      if (i >= s.size() || s[i] == ';' || std::isalpha(static_cast<unsigned char>(s[i]))) break;
      char* end = nullptr;
      double value = std::strtod(s.c_str() + i, &end);
      if (end == s.c_str() + i) fault("a parameter of " + m + " that is not a number", i);
      args.push_back(value);
      i = static_cast<size_t>(end - s.c_str());
    }
    d.mnemonics.push_back(m);
    if (m == "IN") {
      x = y = 0;
      down = relative = false;
      d.pen = 0;
    } else if (m == "SP") {
      d.pen = args.empty() ? 0 : static_cast<int>(args[0]);
    } else if (m == "PW") {
      d.pen_width_mm = args.empty() ? 0.35 : args[0];
    } else if (m == "PA" || m == "PR" || m == "PU" || m == "PD") {
      if (m == "PA") relative = false;
      if (m == "PR") relative = true;
      if (m == "PU") down = false;
      if (m == "PD") down = true;
      if (args.size() % 2 != 0) fault(m + " with an odd number of coordinates", start);
      for (size_t k = 0; k < args.size(); k += 2) {
        if (args[k] != std::floor(args[k]) || args[k + 1] != std::floor(args[k + 1]))
          fault("a coordinate that is not whole", start);
        long nx = static_cast<long>(args[k]), ny = static_cast<long>(args[k + 1]);
        if (relative) {
          nx += x;
          ny += y;
        }
        if (down && d.pen != 0) d.strokes.push_back({x, y, nx, ny});
        x = nx;
        y = ny;
      }
    } else {
      fault("unknown command " + m, start);
    }
  }
  return d;
}

}  // namespace corvid_test
