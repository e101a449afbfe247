#include "penplot/plot_file/plot_file_writer.h"

#include "penplot/plot_file/plot_numbers.h"

namespace penplot {

bool PlotFileWriter::open(std::string_view typed_name) {
  whole_.clear();
  return file_.open(typed_name, false);
}

bool PlotFileWriter::commit() {
  file_.write(whole_);
  whole_.clear();
  return file_.commit();
}

void PlotFileWriter::abandon() {
  whole_.clear();
  file_.abandon();
}

void PlotFileWriter::symbol_set(const char* name) {
  line_.assign("SS ");
  append_quoted(name);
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
  line_ += ' ';
  append_quoted(text);
  put_line();
}

void PlotFileWriter::pen(int number) {
  line_.assign("SP ");
  line_ += std::to_string(number);
  put_line();
}

void PlotFileWriter::pen_line(const char* keyword, double x, double y) {
  line_.assign(keyword);
  append_plot_number(line_, x);
  line_ += ' ';
  append_plot_number(line_, y);
  put_line();
}

// A line feed typed into a text is a line end of the file, as a DOS text
// file wrote every one.
void PlotFileWriter::append_quoted(const char* text) {
  line_ += '"';
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') line_ += '\r';
    line_ += *p;
  }
  line_ += '"';
}

void PlotFileWriter::put_line() {
  line_ += "\r\n";
  if (bytes_) {
    bytes_->append(line_);
    return;
  }
  whole_.append(line_);
  // A plot of many thousand points goes to the temporary file in pieces
  // rather than grow one string of its whole size (copied at each growth).
  if (whole_.size() >= WRITE_PIECE) {
    file_.write(whole_);
    whole_.clear();
  }
}

}  // namespace penplot
