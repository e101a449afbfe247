// How the command line tells the sets apart: for the runs that write a plot
// file or a picture, and for View in the program started with pens.
#pragma once
#include <optional>

#include "corvid/charts/series_style.h"
#include "corvid/cli/command_line.h"
#include "corvid/commands/view_command.h"

namespace corvid {

// Pens, patterns given or by default, or nothing asked (then every chart is
// drawn as Plot draws it).
std::optional<SeriesStyle> series_style(const CommandLine& command);

// The style of a run that writes a plot file or a picture: as asked, and
// for a chart from a CSV file with a set drawn as its line alone (asked
// with --draw, or a long series) one without pens in which such sets have
// patterns of their own (A solid, B dashed, ...), and a legend of what is
// drawn, a short line in its pattern and no symbol the chart lacks.
std::optional<SeriesStyle> run_style(const CommandLine& command, const ChartState& state, bool from_csv);

// View's sets told apart as the runs tell them, each pen in the colour a
// picture gives it (--pen-colours over the default), except that black, the
// paper's ink, is the page's white: the page is black, and white is what it
// showed all along. --monochrome keeps the one colour. Nothing when the
// command line asks for no style: View is then the program's own.
std::optional<ViewPens> view_pens(const CommandLine& command);

}  // namespace corvid
