#include "drivers/format/config_image.h"

#include "drivers/format/drvdata.h"

namespace drivers {

bool open_config_file(platform::DosFileReader& in, const char* spec) {
  return in.open(spec, false, CNF_MAX_BYTES);
}

bool read_config_length(platform::DosFileReader& in, unsigned* length) {
  uint8_t word[2];
  if (in.read(word, sizeof word) != sizeof word) return false;
  *length = get_word(word);
  return true;
}

bool config_image_ok(const uint8_t* image, unsigned length) {
  if (length < DRVDATA_SIZE) return false;
  // drvdata only reads through the pointer here.
  return drvdata(const_cast<uint8_t*>(image)).id_ok();
}

}  // namespace drivers
