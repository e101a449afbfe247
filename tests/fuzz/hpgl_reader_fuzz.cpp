// penplot's reader of HP-GL and HP-GL/2 on arbitrary bytes (stream_picture.h).
#include "tests/fuzz/stream_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::draw_device_stream(penplot::StreamKind::HPGL, data, size);
}
