#include "drivers/format/config_image.h"

#include <sys/stat.h>

#include <string>

#include "drivers/format/drvdata.h"

namespace drivers {

bool open_config_file(platform::DosFileReader& in, const char* spec) {
  std::string host = platform::dos_resolve_path(spec);
  struct stat st;
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > CNF_MAX_BYTES)
    return false;
  return in.open(spec, false);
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
