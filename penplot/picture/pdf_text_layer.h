// The texts of a PDF picture as text, over their strokes and unseen (text
// render mode 3), as a scanned page carries its words: each where its
// lettering stands, at its height and angle, stretched to the width of its
// cells. The font is Courier, which every reader has and none needs
// embedded for text it does not show, its codes the code page 437 bytes
// themselves, and a ToUnicode map tells a reader what each one is, so that
// it finds, selects and copies the text as it reads.
#pragma once
#include <string>

#include "penplot/drawing/drawing.h"
#include "penplot/page/page_setup.h"

namespace penplot {

// The layer's font resource name, as the page's resources name it.
constexpr const char* PDF_TEXT_FONT = "/F1";
// Courier's advance, in thousandths of its size, the same for every code.
constexpr int PDF_TEXT_ADVANCE = 600;

// The text operators of the page in units of unit points; empty for a
// drawing without texts, whose page then needs no font.
std::string pdf_text_operators(const Drawing& drawing, const Page& page, double unit);

// The font's dictionary, its ToUnicode map in object to_unicode.
std::string pdf_text_font(int to_unicode);
// The ToUnicode map's CMap, every code of code page 437 to its character.
std::string pdf_text_cmap();

}  // namespace penplot
