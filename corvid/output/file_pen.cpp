/*
 * Passes pen calls on to the plot file writer; any code but PEN_DRAW becomes a move, and texts
 * take the pen's character height.
 */
#include "corvid/output/file_pen.h"

namespace corvid {

void FilePen::plot_pen(double x, double y, int16_t pen) {
  if (pen == PEN_DRAW)
    file_->draw(x, y);
  else
    file_->move(x, y);
}

void FilePen::plot_text(double x, double y, double angle, const char* text) {
  file_->text(x, y, char_height(), angle, text);
}

void FilePen::plot_symbol_set(const char* name) {
  file_->symbol_set(name);
}

void FilePen::select_pen(int number) { file_->pen(number); }

}  // namespace corvid
