// penplot's reader of ESC/P and ESC/P2 on arbitrary bytes (stream_picture.h).
#include "tests/fuzz/stream_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::draw_device_stream(penplot::StreamKind::ESCP, data, size);
}
