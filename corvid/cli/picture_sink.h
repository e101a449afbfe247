// The pen commands of a chart handed to penplot's drawing library as they
// are drawn, for a picture made without a plot file. Every number is rounded
// as the plot file writes it, so the picture is the one penplot makes of the
// plot file that Plot writes for the same chart.
#pragma once
#include <string>

#include "corvid/output/pen_sink.h"
#include "penplot/plot_commands.h"

namespace corvid {

class PictureSink : public PenSink {
 public:
  explicit PictureSink(penplot::PlotCommands* commands) : commands_(commands) {}

  void symbol_set(const char* name) override;
  void pen(double x, double y, bool draw) override;
  void text(double x, double y, double size, double angle, const char* text) override;

  // Empty while every command is one penplot would take from a plot file;
  // else why the first one is not (the rest are then left out).
  const std::string& refusal() const { return refusal_; }

 private:
  bool as_written(double value, double* written);
  bool on_page(double x, double y);

  penplot::PlotCommands* commands_;
  std::string refusal_;
};

}  // namespace corvid
