// A program without a terminal (a run from the command line) ended by a
// signal while it writes a file: the temporary file goes, the old file
// stays, and the program ends as the signal would have ended it.
#pragma once

namespace platform {

// Sets SIGTERM, SIGHUP and SIGINT to remove the temporary files in flight
// (see dos_remove_temps_in_flight) and then end the program by the same
// signal, so that its parent sees the status it expects. A signal ignored
// at the start (nohup) stays ignored. The interactive programs have the
// terminal guard instead, which also turns these signals into breaks.
void dos_remove_temps_on_signals();

}  // namespace platform
