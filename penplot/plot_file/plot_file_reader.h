// Plot files: one command a line, "SS" "name", "MA x y", "PA x y",
// "PS x y h a" "text" and "SP n", numbers in inches, n a pen from 1. Lines end in CR LF or LF, the last
// one may have no end, and a Ctrl-Z ends the file. A text (or symbol set
// name) whose line holds only its opening quote goes on over the line end,
// which it then holds as a line feed, up to the next line with a quote. Anything else is refused
// with the file's name and the line's number, so that a damaged file never
// becomes a picture that merely looks wrong.
#pragma once
#include <string>
#include <string_view>

#include "penplot/drawing/plot_commands.h"
#include "penplot/plot_file/plot_file_format.h"

namespace penplot {

// Reads one line (without its end) into commands. False with a message
// naming what is wrong, without the place, which the caller adds.
bool parse_plot_line(std::string_view line, PlotCommands* commands, std::string* why);

// Reads a whole plot file; `name` is a DOS name as typed (dos_files). False
// with "NAME:LINE: why" in *error, or "NAME: why" when it cannot be read.
bool read_plot_file(const std::string& name, PlotCommands* commands, std::string* error);
// The same over a file's bytes, named `name` in the messages.
bool read_plot_bytes(std::string_view bytes, const std::string& name, PlotCommands* commands,
                     std::string* error);

}  // namespace penplot
