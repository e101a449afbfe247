// The user's wish to stop a plot: Ctrl-C, SIGTERM or a hang-up while the
// module runs sets a flag that the break routine handed to the module
// answers, and that a write waiting on a slow device gives way to. The plot
// then ends through the module's own term, so the device is left usable; a
// second Ctrl-C ends the waits for the device at once.
#pragma once

namespace penplot {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP, without SA_RESTART,
// so that a write blocked on a stalled line returns.
void catch_plot_breaks();
bool plot_break_requested();
// How many times the user asked to stop.
int plot_breaks();
// For tests, and for the handlers.
void request_plot_break();
void clear_plot_break();

}  // namespace penplot
