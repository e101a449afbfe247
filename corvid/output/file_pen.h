// The plot file's pen (Plot): every call one line of the file.
#pragma once
#include <cstdint>

#include "corvid/output/pen.h"
#include "penplot/plot_file/plot_file_writer.h"

namespace corvid {

class FilePen : public PaperPen {
 public:
  // The lines go to file, open for the length of the pen's drawing.
  explicit FilePen(penplot::PlotFileWriter* file) : file_(file) {}

  void plot_pen(double x, double y, int16_t pen) override;
  void plot_text(double x, double y, double angle, const char* text) override;
  void plot_symbol_set(const char* name) override;
  void select_pen(int number) override;  // SP n

 private:
  penplot::PlotFileWriter* file_;
};

}  // namespace corvid
