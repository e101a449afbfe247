// Writes a plot file: one command a line, its numbers as plot_numbers writes
// them, texts in double quotes as they are, without escapes (a text holding
// a quote ends early for a reader, as it always did).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/pc/dos_files.h"

namespace penplot {

class PlotFileWriter {
 public:
  PlotFileWriter() = default;
  // The file's bytes into *bytes instead of a file (a plot file that goes to
  // standard output): open and commit are not used then.
  explicit PlotFileWriter(std::string* bytes) : bytes_(bytes) {}

  // Creates the plot file, a DOS name as typed; an old file of the name is
  // replaced only by commit.
  bool open(std::string_view typed_name);
  // Writes the file, whole, and replaces the old one: true when the write and
  // the close succeeded; else the old file stays.
  bool commit();
  // Drops what was written, leaving the old file.
  void abandon();

  void symbol_set(const char* name);                                             // SS "name"
  void move(double x, double y);                                                 // MA x y
  void draw(double x, double y);                                                 // PA x y
  void text(double x, double y, double height, double angle, const char* text);  // PS x y h a "text"
  void pen(int number);                                                          // SP n

 private:
  void pen_line(const char* keyword, double x, double y);
  void append_quoted(const char* text);
  void put_line();

  // Written as bytes: the lines get their DOS line ends here, and the whole
  // file goes to the disk in one write at commit, as a program that knew
  // its bytes would write them; a plot file is some kilobytes a chart. One
  // past a piece's size (a CSV file's every point) is written a piece at a
  // time, the temporary file still replacing the old one only at commit.
  static constexpr std::size_t WRITE_PIECE = 1 << 20;
  platform::DosFileWriter file_;
  std::string whole_;
  std::string* bytes_ = nullptr;
  std::string line_;  // kept between lines, so that writing allocates nothing
};

}  // namespace penplot
