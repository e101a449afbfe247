/*
 * Reads, writes and checks the length word and module image of a configuration file.
 */
#include "drivers/format/config_image.h"

#include <string_view>

#include "drivers/format/drvdata.h"

namespace drivers {

bool open_config_file(platform::DosFileReader& in, const char* spec) {
  return in.open(spec, false, CNF_MAX_BYTES);
}

bool read_config_length(platform::DosFileReader& in, unsigned* length) {
  uint8_t word[2];
  // A short read leaves *length as it was.
  if (in.read(word, sizeof word) != sizeof word) return false;
  *length = get_word(word);
  return true;
}

ConfigWrite write_config_file(const char* spec, const uint8_t* image, unsigned length) {
  platform::DosFileWriter out;
  if (!out.open(spec, false)) return ConfigWrite::CANNOT_OPEN;
  uint8_t word[2];
  // The word holds 16 bits, so a longer length would be cut here while the write below still used
  // it whole.
  put_word(word, static_cast<uint16_t>(length));
  out.write(std::string_view(reinterpret_cast<const char*>(word), sizeof word));
  out.write(std::string_view(reinterpret_cast<const char*>(image), length));
  return out.commit() ? ConfigWrite::WRITTEN : ConfigWrite::CANNOT_WRITE;
}

bool config_image_ok(const uint8_t* image, unsigned length) {
  // Tested before the mark, which sits in bytes 174 and 175 of the block.
  if (length < DRVDATA_SIZE) return false;
  // drvdata only reads through the pointer here.
  return drvdata(const_cast<uint8_t*>(image)).id_ok();
}

}  // namespace drivers
