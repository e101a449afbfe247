// A drawing on its page as a PDF 1.4 document of one page: the polylines
// of each run of one colour stroked once with the round 0.3 mm pen (all of
// them at once in a drawing of one colour) in a zlib-compressed content
// stream and a fixed creation date, so that the same drawing always gives
// the same bytes. The lettering is strokes; its texts lie over them as
// invisible text (pdf_text_layer.h), whose font is the only one. A page longer than
// PDF_MAX_UNITS points (200 inches), which PDF 1.4 readers do not take, is
// a PDF 1.6 page in larger units (/UserUnit, to a thousandth), its box
// within the bound; readers without UserUnit show the drawing scaled down.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"

namespace penplot {

// PDF 1.4's largest page side, in units; and the largest unit, in points,
// that readers take (Acrobat's, 75,000).
constexpr double PDF_MAX_UNITS = 14400;
constexpr double PDF_MAX_USER_UNIT = 75000;

// Appends the whole document to *pdf; false, with nothing appended and
// *error saying so, when the page cannot be compressed or is larger than
// PDF_MAX_UNITS units of PDF_MAX_USER_UNIT points.
bool write_pdf(const Drawing& drawing, const Page& page, const PenColours& colours, std::string* pdf,
               std::string* error);

}  // namespace penplot
