// The pen every chart draws with, in inches, origin at the lower left, y
// upward: plot_pen, plot_text and plot_symbol. Whoever asks for a chart hands
// it the pen of its device: the graphics screen (View), a plot file (Plot)
// or a picture drawn straight from the commands (--export).
#pragma once
#include <cstdint>

namespace corvid {

constexpr int16_t TARGET_FILE = 0;
constexpr int16_t TARGET_SCREEN = 1;

constexpr int16_t PEN_DRAW = 2;
constexpr int16_t PEN_MOVE = 3;

class Pen {
 public:
  virtual ~Pen() = default;

  // PEN_DRAW: a line from the current point to (x, y); any other code: a move.
  virtual void plot_pen(double x, double y, int16_t pen) = 0;
  // A text from (x, y) on its baseline, angle degrees counter-clockwise.
  virtual void plot_text(double x, double y, double angle, const char* text) = 0;
  // The data point symbol of kind (0 to 4) centred on (x, y); any other kind
  // draws nothing. The pen ends up at the centre.
  virtual void plot_symbol(double x, double y, int16_t kind) = 0;
  // What follows in pen number (from 1), where the device has pens: only a
  // chart drawn with pens asked for calls it, so that the interactive
  // program's plot files stay as they always were.
  virtual void select_pen(int number) { (void)number; }

  // The charts lay out texts by the device's character cell, and the pie and
  // the legend by which device it is.
  int16_t target() const { return target_; }
  double char_width() const { return char_width_; }
  double char_height() const { return char_height_; }

 protected:
  Pen(int16_t target, double char_width, double char_height)
      : target_(target), char_width_(char_width), char_height_(char_height) {}

 private:
  int16_t target_;
  double char_width_;
  double char_height_;
};

// The pens of paper: a plot file, or the commands of one. Texts are 0.1 inch
// high, symbols drawn in inches through plot_pen, and the symbol set named
// before the drawing.
class PaperPen : public Pen {
 public:
  void plot_symbol(double x, double y, int16_t kind) override;
  // The "SS" line, first in the file.
  virtual void plot_symbol_set(const char* name) = 0;

 protected:
  PaperPen();
};

}  // namespace corvid
