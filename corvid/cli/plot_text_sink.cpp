#include "corvid/cli/plot_text_sink.h"

#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

// As a plot file is written, in DOS text: every LF (a text may hold one)
// becomes CR LF.
void add_line(std::string* bytes, const std::string& line) {
  for (char c : line) {
    if (c == '\n') bytes->push_back('\r');
    bytes->push_back(c);
  }
}

}  // namespace

// The same lines as the plot device writes into a plot file; a test holds
// the two byte for byte together.
void PlotTextSink::symbol_set(const char* name) { add_line(&bytes_, platform::crt_format("SS \"%s\"\n", name)); }

void PlotTextSink::pen(double x, double y, bool draw) {
  add_line(&bytes_, platform::crt_format(draw ? "PA %.3lf %.3lf\n" : "MA %.3lf %.3lf\n", x, y));
}

void PlotTextSink::text(double x, double y, double size, double angle, const char* text) {
  add_line(&bytes_, platform::crt_format("PS %.3lf %.3lf %.3lf %.3lf \"%s\"\n", x, y, size, angle, text));
}

}  // namespace corvid
