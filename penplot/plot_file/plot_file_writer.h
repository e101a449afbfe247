// Writes a plot file: one command a line, its numbers as plot_numbers writes
// them, texts in double quotes as they are, without escapes (a text holding
// a quote ends early for a reader, as it always did).
#pragma once
#include <string>

#include "platform/pc/dos_files.h"

namespace penplot {

class PlotFileWriter {
 public:
  // The lines go to file, a text file: each "\n" becomes CR LF there.
  explicit PlotFileWriter(platform::DosFileWriter* file) : file_(file) {}

  void symbol_set(const char* name);                                    // SS "name"
  void move(double x, double y);                                        // MA x y
  void draw(double x, double y);                                        // PA x y
  void text(double x, double y, double height, double angle, const char* text);  // PS x y h a "text"

 private:
  void pen_line(const char* keyword, double x, double y);
  void put_line();

  platform::DosFileWriter* file_;
  std::string line_;  // kept between lines, so that writing allocates nothing
};

}  // namespace penplot
