// A drawing on its page as a PDF 1.4 document of one page: the polylines
// of each run of one colour stroked once with the round 0.3 mm pen (all of
// them at once in a drawing of one colour) in a zlib-compressed content
// stream, no fonts (the lettering is strokes) and a fixed creation date, so
// that the same drawing always gives the same bytes.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"
#include "penplot/picture/pen_colours.h"

namespace penplot {

// Appends the whole document to *pdf; false, with nothing appended, when
// zlib cannot compress the page.
bool write_pdf(const Drawing& drawing, const Page& page, std::string* pdf, const PenColours& colours = {});

}  // namespace penplot
