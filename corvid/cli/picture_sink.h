// The pen commands of a chart handed to penplot's drawing library as they
// are drawn, for a picture made without a plot file. Every number is taken
// as the plot file's reader takes what the writer writes, so the picture is
// the one penplot makes of the plot file that Plot writes for the same chart.
#pragma once
#include <string>

#include "corvid/output/pen.h"
#include "penplot/drawing/plot_commands.h"

namespace corvid {

class PictureSink : public PaperPen {
 public:
  explicit PictureSink(penplot::PlotCommands* commands) : commands_(commands) {}

  void plot_pen(double x, double y, int16_t pen) override;
  void plot_text(double x, double y, double angle, const char* text) override;
  void plot_symbol_set(const char* name) override;
  void select_pen(int number) override;

  // Empty while every command is one penplot would take from a plot file;
  // else why the first one is not (the rest are then left out).
  const std::string& refusal() const { return refusal_; }

 private:
  bool as_read(double value, double* read);
  bool on_page(double x, double y);

  penplot::PlotCommands* commands_;
  std::string refusal_;
};

}  // namespace corvid
