// The user's wish to stop a plot: Ctrl-C or SIGTERM while the module runs
// sets a flag that the break routine handed to the module answers, and that
// a write waiting on a slow device gives way to. The plot then ends through
// the module's own term, so the device is left usable.
#pragma once

namespace penplot {

// Installs the handlers for SIGINT and SIGTERM, without SA_RESTART, so that a
// write blocked on a stalled line returns.
void catch_plot_breaks();
bool plot_break_requested();
// For tests, and for the handlers.
void request_plot_break();
void clear_plot_break();

}  // namespace penplot
