/*
 * Finds the stroke font for a symbol set's name in one small table, which also tells whether a
 * font's letters join.
 */
#include "penplot/lettering/symbol_sets.h"

#include <string>

#include "penplot/lettering/ascii_case.h"

namespace penplot {

const SymbolSetFont SYMBOL_SET_FONTS[] = {
    {"set1.sym", "futural", "simplex sans serif, one stroke (the default)", false},
    {"set2.sym", "futuram", "duplex sans serif, two strokes", false},
    {"set3.sym", "rowmand", "duplex roman", false},
    {"set4.sym", "rowmant", "triplex roman with serifs", false},
    {"set5.sym", "timesr", "roman of a book face", false},
    {"set6.sym", "scripts", "simplex script", true},
    {"set7.sym", "cursive", "cursive", true},
    {"set8.sym", "gothiceng", "English gothic", false},
};
const std::size_t SYMBOL_SET_FONT_COUNT = sizeof SYMBOL_SET_FONTS / sizeof SYMBOL_SET_FONTS[0];

// C:\FONTS\SET6 is cut to SET6, lowered to set6, completed to set6.sym and finds scripts. On
// nullptr the caller chooses the default.
const char* font_for_symbol_set(std::string_view name) {
  std::size_t cut = name.find_last_of("\\/:");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  std::string key = ascii_lower(name);
  // A name with another ending is left as it is and matches no entry.
  if (key.find('.') == std::string::npos) key += ".sym";
  for (const SymbolSetFont& entry : SYMBOL_SET_FONTS)
    if (key == entry.symbol_set) return entry.font;
  return nullptr;
}

// Takes the font's name, not the symbol set's; a font outside the table counts as not joined.
bool font_joins_letters(std::string_view font) {
  for (const SymbolSetFont& entry : SYMBOL_SET_FONTS)
    if (font == entry.font) return entry.joined;
  return false;
}

}  // namespace penplot
