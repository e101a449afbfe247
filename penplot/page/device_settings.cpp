/*
 * Turns a configuration file into the page, pen and velocity settings a plot is laid out with.
 * read_device_settings has read_config_image load and check the bytes, then passes the same buffer
 * to device_settings_of, which reads the fields through a drvdata block. Either step that fails
 * puts its reason in *error and ends the chain, and a refused plot size leaves *device untouched.
 */
#include "penplot/page/device_settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drivers/format/config_image.h"
#include "drivers/format/drvdata.h"
#include "penplot/plot_file/file_problem.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "platform/pc/crt_format.h"

namespace penplot {

bool read_config_image(const std::string& name, std::vector<uint8_t>* image, std::string* error) {
  platform::DosFileReader in;
  if (!drivers::open_config_file(in, name.c_str())) {
    *error = name + ": " + file_problem(name, drivers::CNF_MAX_BYTES);
    return false;
  }
  unsigned length = 0;
  image->clear();
  if (drivers::read_config_length(in, &length)) {
    // Holds at least DRVDATA_SIZE bytes, the unread ones zero, however small the stated length. A
    // short read sets length to 0, which goes to the check below.
    image->resize(length < drivers::DRVDATA_SIZE ? drivers::DRVDATA_SIZE : length);
    if (in.read(image->data(), length) != length) length = 0;
  }
  if (!drivers::config_image_ok(image->data(), length)) {
    *error = name + ": not a configuration file written by install";
    return false;
  }
  image->resize(length);
  return true;
}

bool device_settings_of(const std::string& name, const std::vector<uint8_t>& image, DeviceSettings* device,
                        std::string* error) {
  // image is const and the block wants a writable pointer; the copy has to outlive the block.
  std::vector<uint8_t> copy(image);
  drivers::drvdata block(copy.data());
  const double x = block.xwid(), y = block.ywid();
  auto sane = [](double v) { return std::isfinite(v) && v > 0 && v <= PLOT_MAX_COORDINATE; };
  if (!sane(x) || !sane(y)) {
    *error = name + ": " + platform::crt_format("the device's plot size %g x %g inches makes no page", x, y);
    return false;
  }
  // Smaller than any pen could draw in: a drawing would only be scaled down
  // to nothing.
  if (x < MIN_PLOT_SIZE || y < MIN_PLOT_SIZE) {
    *error = name + ": " +
             platform::crt_format("the device's plot size %g x %g inches is under %g inch", x, y, MIN_PLOT_SIZE);
    return false;
  }
  device->xwid = x;
  device->ywid = y;
  device->rotate = (block.flags() & drivers::DF_ROTATE) != 0;
  // Without the flag, or with a negative count, the number of pens is 0.
  device->npens = (block.flags() & drivers::DF_PENS) != 0 ? std::max(block.npens(), 0) : 0;
  device->model = std::string(block.model_text());
  // When the two limits are equal or penvel is not above 0, velocity keeps the value it came with.
  if (block.minvel() != block.maxvel() && block.penvel() > 0) device->velocity = block.penvel();
  // Only a raster printer prints in bands of dots that its plot size is cut
  // to; a plotter's pen reaches any point.
  device->printer = (block.flags() & drivers::DF_SIZE8) != 0;
  return true;
}

bool read_device_settings(const std::string& name, DeviceSettings* device, std::string* error) {
  std::vector<uint8_t> image;
  return read_config_image(name, &image, error) && device_settings_of(name, image, device, error);
}

}  // namespace penplot
