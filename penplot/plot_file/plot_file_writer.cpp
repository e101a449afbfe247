#include "penplot/plot_file/plot_file_writer.h"

#include "penplot/plot_file/plot_numbers.h"

namespace penplot {

void PlotFileWriter::symbol_set(const char* name) {
  line_.assign("SS \"");
  line_ += name;
  line_ += '"';
  put_line();
}

void PlotFileWriter::move(double x, double y) { pen_line("MA ", x, y); }

void PlotFileWriter::draw(double x, double y) { pen_line("PA ", x, y); }

void PlotFileWriter::text(double x, double y, double height, double angle, const char* text) {
  line_.assign("PS ");
  append_plot_number(line_, x);
  line_ += ' ';
  append_plot_number(line_, y);
  line_ += ' ';
  append_plot_number(line_, height);
  line_ += ' ';
  append_plot_number(line_, angle);
  line_ += " \"";
  line_ += text;
  line_ += '"';
  put_line();
}

void PlotFileWriter::pen_line(const char* keyword, double x, double y) {
  line_.assign(keyword);
  append_plot_number(line_, x);
  line_ += ' ';
  append_plot_number(line_, y);
  put_line();
}

void PlotFileWriter::put_line() {
  line_ += '\n';
  file_->write(line_);
}

}  // namespace penplot
