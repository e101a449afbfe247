// The drawing as a list of pen commands in inches: what a plot file holds,
// and what a program that draws a chart straight into a picture hands over
// instead of writing the file. Origin at the lower left, y upward.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace penplot {

// The highest pen a plot may name: as many as install lets a device hold.
constexpr int MAX_PEN = 1000;

enum class PenCommand : unsigned char {
  SYMBOL_SET,  // text names the symbol set of the lettering that follows
  MOVE,        // pen up to (x, y)
  DRAW,        // pen down from the current point to (x, y)
  TEXT,        // text lettered from (x, y) on its baseline
  PEN,         // pen takes the pen of that number (from 1) for what follows
};

// What only a TEXT or a SYMBOL_SET command carries.
struct PlotText {
  double height = 0;  // TEXT: character height, inches
  double angle = 0;   // TEXT: degrees counter-clockwise from the x axis
  std::string text;   // TEXT, SYMBOL_SET: bytes of code page 437
};

// One command in 32 bytes: a plot of a million strokes is a million of
// them, so the text's part, which few commands have, is held apart.
struct PlotCommand {
  PlotCommand() = default;
  PlotCommand(PenCommand what, double at_x, double at_y, int pen_number = 0)
      : x(at_x), y(at_y), command(what), pen(pen_number) {}
  // A TEXT or a SYMBOL_SET.
  PlotCommand(PenCommand what, double at_x, double at_y, double height, double angle, std::string text)
      : x(at_x),
        y(at_y),
        command(what),
        text_part_(std::make_unique<PlotText>(PlotText{height, angle, std::move(text)})) {}
  PlotCommand(const PlotCommand& other)
      : x(other.x),
        y(other.y),
        command(other.command),
        pen(other.pen),
        text_part_(other.text_part_ ? std::make_unique<PlotText>(*other.text_part_) : nullptr) {}
  PlotCommand(PlotCommand&&) = default;
  PlotCommand& operator=(const PlotCommand& other) {
    if (this != &other) *this = PlotCommand(other);
    return *this;
  }
  PlotCommand& operator=(PlotCommand&&) = default;

  const std::string& text() const { return text_part_ ? text_part_->text : NO_TEXT; }
  double height() const { return text_part_ ? text_part_->height : 0; }
  double angle() const { return text_part_ ? text_part_->angle : 0; }
  void set_text(std::string text) {
    if (!text_part_) text_part_ = std::make_unique<PlotText>();
    text_part_->text = std::move(text);
  }

  double x = 0;
  double y = 0;
  PenCommand command = PenCommand::MOVE;
  int pen = 0;  // PEN

 private:
  static inline const std::string NO_TEXT;
  std::unique_ptr<PlotText> text_part_;
};
static_assert(sizeof(PlotCommand) <= 32);

// Commands in the order they are drawn. The pen starts at the origin, and
// it is pen 1 until a PEN names another.

class PlotCommands {
 public:
  void symbol_set(std::string_view name) {
    add(PlotCommand(PenCommand::SYMBOL_SET, 0, 0, 0, 0, std::string(name)));
  }
  void move(double x, double y) { add(PlotCommand(PenCommand::MOVE, x, y)); }
  void draw(double x, double y) { add(PlotCommand(PenCommand::DRAW, x, y)); }
  void text(double x, double y, double height, double angle, std::string_view text) {
    add(PlotCommand(PenCommand::TEXT, x, y, height, angle, std::string(text)));
  }
  void pen(int number) { add(PlotCommand(PenCommand::PEN, 0, 0, number)); }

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
