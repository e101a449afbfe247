// Which stroke font letters a drawing: the plot file's "SS" line names a
// symbol set file, and each known name stands for one Hershey font. A name
// not in the table letters in the default font.
#pragma once
#include <cstddef>
#include <string_view>

namespace penplot {

struct SymbolSetFont {
  const char* symbol_set;  // as corvid's Options name it
  const char* font;        // a Hershey font of hershey-fonts-data
  const char* looks;       // for the manual and --help
  bool joined;             // a script whose letters join: set at the font's own spacing
};

extern const SymbolSetFont SYMBOL_SET_FONTS[];
extern const std::size_t SYMBOL_SET_FONT_COUNT;

// Lettering without an "SS" line, and for a name the table lacks.
constexpr const char* DEFAULT_FONT = "futural";

// The font of a symbol set name, matched on the name's last part without
// regard to case, with or without its ".SYM"; nullptr for an unknown name.
const char* font_for_symbol_set(std::string_view name);

// Whether the font of the table is a script whose letters join.
bool font_joins_letters(std::string_view font);

}  // namespace penplot
