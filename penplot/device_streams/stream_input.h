// The file penplot is given, told apart by what it holds: corvid's plot
// file, HP-GL or HP-GL/2, ESC/P or ESC/P2, or PCL, and read into the
// commands penplot draws.
#pragma once
#include <string>
#include <string_view>

#include "penplot/device_streams/stream_drawing.h"

namespace penplot {

enum class StreamKind { PLOT_FILE, HPGL, ESCP, PCL };

// "plot", "hpgl", "escp" or "pcl", without regard to case.
bool stream_kind_named(std::string_view name, StreamKind* kind);
// What the bytes look like; a plot file when they look like nothing else,
// so that its reader says what is wrong with them.
StreamKind stream_kind_of(std::string_view bytes);

// The bytes read as the kind says into *drawing; a plot file's refusal in
// *error ("NAME:LINE: why"), a device stream is never refused.
bool read_stream_bytes(std::string_view bytes, StreamKind kind, const std::string& name, StreamDrawing* drawing,
                       std::string* error);

// The file `name` ("-": standard input) read whole within the bound of a
// plot file, its kind *kind (found by its content unless `from` names one).
bool read_drawing_file(const std::string& name, const std::string& from, StreamKind* kind, StreamDrawing* drawing,
                       std::string* error);

}  // namespace penplot

namespace penplot {

struct DeviceSettings;

// The page a device stream set up, as the picture's page; false when it set
// none (a plot file, HP-GL without PS).
bool stream_page(const StreamDrawing& drawing, DeviceSettings* page);

// "penplot: NAME: X is not known; passed over" on standard error for each
// command the reader skipped.
void tell_skipped(const std::string& name, const StreamDrawing& drawing);

}  // namespace penplot
