#include "corvid/output/pen.h"

#include "corvid/output/symbols.h"

namespace corvid {

namespace {
// The plotter's text size, both ways.
constexpr double PAPER_CHAR_SIZE = 0.1;
}  // namespace

PaperPen::PaperPen() : Pen(TARGET_FILE, PAPER_CHAR_SIZE, PAPER_CHAR_SIZE) {}

void PaperPen::plot_symbol(double x, double y, int16_t kind) { draw_paper_symbol(*this, x, y, kind); }

}  // namespace corvid
