// penplot's reader of PCL 5, and the HP-GL/2 inside it on arbitrary bytes (stream_picture.h).
#include "tests/fuzz/stream_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::draw_device_stream(penplot::StreamKind::PCL, data, size);
}
