#include "penplot/lettering/pen_trace.h"

#include <algorithm>
#include <map>
#include <memory>

#include "penplot/lettering/symbol_sets.h"

namespace penplot {

bool trace_plot(const PlotCommands& commands, Drawing* drawing, TraceNotes* notes, std::string* error,
                LetterSpacing spacing) {
  std::map<std::string, std::unique_ptr<LetteringFont>> fonts;
  std::string font_name = DEFAULT_FONT;
  Point pen{0, 0};
  bool line_open = false;  // the last draw ended where the pen stands
  // A draw adds its end, and a polyline's start follows a command that is
  // no draw (or the first): no more points than commands and one, but for
  // the lettering's.
  drawing->reserve_points(drawing->points().size() + commands.size() + 1);

  for (const PlotCommand& c : commands.list()) {
    switch (c.command) {
      case PenCommand::SYMBOL_SET: {
        const char* font = font_for_symbol_set(c.text());
        if (font == nullptr && !c.text().empty()) {
          auto& seen = notes->unknown_symbol_sets;
          if (std::find(seen.begin(), seen.end(), c.text()) == seen.end()) seen.push_back(c.text());
        }
        font_name = font != nullptr ? font : DEFAULT_FONT;
        break;
      }
      case PenCommand::MOVE:
        pen = {c.x, c.y};
        line_open = false;
        break;
      case PenCommand::DRAW:
        if (!line_open) drawing->begin(pen);
        pen = {c.x, c.y};
        drawing->extend(pen);
        line_open = true;
        break;
      case PenCommand::PEN:
        // Another pen leaves the line: what follows is a stroke of its own.
        drawing->set_pen(c.pen);
        line_open = false;
        break;
      case PenCommand::TEXT: {
        std::unique_ptr<LetteringFont>& font = fonts[font_name];
        if (!font) font = LetteringFont::load(font_name);
        if (!font) {
          *error = "the stroke font " + font_name + " cannot be loaded (is hershey-fonts-data installed?)";
          return false;
        }
        notes->missing_characters += letter_text(*font, c, drawing, spacing);
        // Lettering leaves the pen's line: the next draw starts anew from
        // the pen's point, as on corvid's screen.
        line_open = false;
        break;
      }
    }
  }
  return true;
}

}  // namespace penplot
