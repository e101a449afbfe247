// A chart's plot file as text in memory, for a plot file that goes to
// standard output rather than through a file replaced whole: the lines Plot
// writes, with DOS line ends.
#pragma once
#include <string>

#include "corvid/output/pen_sink.h"

namespace corvid {

class PlotTextSink : public PenSink {
 public:
  void symbol_set(const char* name) override;
  void pen(double x, double y, bool draw) override;
  void text(double x, double y, double size, double angle, const char* text) override;

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace corvid
