// The drawing as a list of pen commands in inches: what a plot file holds,
// and what a program that draws a chart straight into a picture hands over
// instead of writing the file. Origin at the lower left, y upward.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace penplot {

// The highest pen a plot may name: as many as install lets a device hold.
constexpr int MAX_PEN = 1000;

enum class PenCommand {
  SYMBOL_SET,  // text names the symbol set of the lettering that follows
  MOVE,        // pen up to (x, y)
  DRAW,        // pen down from the current point to (x, y)
  TEXT,        // text lettered from (x, y) on its baseline
  PEN,         // pen takes the pen of that number (from 1) for what follows
};

struct PlotCommand {
  PenCommand command;
  double x = 0;
  double y = 0;
  double height = 0;  // TEXT: character height, inches
  double angle = 0;   // TEXT: degrees counter-clockwise from the x axis
  std::string text;   // TEXT, SYMBOL_SET: bytes of code page 437
  int pen = 0;        // PEN
};

// Commands in the order they are drawn. The pen starts at the origin, and
// it is pen 1 until a PEN names another.
class PlotCommands {
 public:
  void symbol_set(std::string_view name) { add({PenCommand::SYMBOL_SET, 0, 0, 0, 0, std::string(name)}); }
  void move(double x, double y) { add({PenCommand::MOVE, x, y, 0, 0, {}}); }
  void draw(double x, double y) { add({PenCommand::DRAW, x, y, 0, 0, {}}); }
  void text(double x, double y, double height, double angle, std::string_view text) {
    add({PenCommand::TEXT, x, y, height, angle, std::string(text)});
  }
  void pen(int number) { add({PenCommand::PEN, 0, 0, 0, 0, {}, number}); }

  // Room for n commands in all, so that a reader that knows its file's
  // size grows the list once.
  void reserve(std::size_t n) { list_.reserve(n); }
  const std::vector<PlotCommand>& list() const { return list_; }
  std::size_t size() const { return list_.size(); }

 private:
  void add(PlotCommand c) { list_.push_back(std::move(c)); }
  std::vector<PlotCommand> list_;
};

}  // namespace penplot
