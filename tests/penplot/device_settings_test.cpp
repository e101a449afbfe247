/*
 * Checks read_device_settings against configuration files built in memory and written to a
 * temporary directory. A Block supplies the fields a case varies, config_file turns it into file
 * bytes, and the tests compare the settings read back or the exact error text. One test holds
 * files that must be accepted, the other those that must be refused, with the file's path leading
 * each message. Every table case gets a fresh DeviceSettings and error string, so no result
 * carries over to the next.
 */
#include "penplot/page/device_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/format/drvdata.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

using namespace drivers;

struct Block {
  int flags = 0;
  float xwid = 10, ywid = 7.5f;
  int npens = 0;
  const char* id = "DR";
};

// A configuration file as install writes it: the length word, then the image.
std::string config_file(const Block& b, unsigned image_length = DRVDATA_SIZE + 40) {
  // The buffer never falls below DRVDATA_SIZE, so the setters stay inside it even when a shorter
  // image is asked for; only image_length bytes are returned. With DRVDATA_SIZE - 1 the file lacks
  // just the last byte, and its length word agrees with that.
  std::vector<uint8_t> image(image_length < DRVDATA_SIZE ? DRVDATA_SIZE : image_length, 0);
  drvdata d(image.data());
  d.set_flags(b.flags);
  d.set_xwid(b.xwid);
  d.set_ywid(b.ywid);
  d.set_npens(b.npens);
  // Eleven bytes are the ten characters and their terminating null; the id is copied as two bytes
  // without one.
  std::memcpy(d.model(), "Flatbed A3", 11);
  std::memcpy(d.id(), b.id, 2);
  uint8_t word[2];
  // The word has 16 bits, so an image_length above 65535 would be cut here.
  put_word(word, static_cast<uint16_t>(image_length));
  return std::string(reinterpret_cast<char*>(word), 2) +
         std::string(reinterpret_cast<char*>(image.data()), image_length);
}

// A device that cuts its plot size to bands of dots is a printer.
TEST(DeviceSettings, ReadsThePlotSizeTheRotationThePensAndTheKind) {
  struct Case {
    Block block;
    bool rotate;
    int npens;  // only a device with pens has them
    bool printer;
  };
  // A pen count needs both DF_PENS and a positive number: 6 without the flag and -3 with it both
  // read as 0.
  const Case cases[] = {
      {{0, 10, 7.5f, 0, "DR"}, false, 0, false},
      {{DF_ROTATE, 10, 7.5f, 0, "DR"}, true, 0, false},
      {{DF_PENS | DF_ROTATE | 0x0001, 16.5f, 10.25f, 6, "DR"}, true, 6, false},
      {{DF_PENS, 10, 7.5f, -3, "DR"}, false, 0, false},
      {{0, 10, 7.5f, 6, "DR"}, false, 0, false},
      {{0, 0.1f, 0.1f, 0, "DR"}, false, 0, false},  // the least plot size
      {{DF_SIZE8, 8, 10.5f, 1, "DR"}, false, 0, true},
      {{DF_SIZE8 | DF_PENS | DF_ROTATE, 46, 34, 4, "DR"}, true, 4, true},
  };
  corvid_test::TempDir dir;
  for (const Case& c : cases) {
    dir.write("INSTALL.CNF", config_file(c.block));
    DeviceSettings device;
    std::string error;
    ASSERT_TRUE(read_device_settings(dir.file("INSTALL.CNF"), &device, &error)) << error;
    EXPECT_EQ(device.xwid, c.block.xwid) << c.block.flags;
    EXPECT_EQ(device.ywid, c.block.ywid) << c.block.flags;
    EXPECT_EQ(device.rotate, c.rotate) << c.block.flags;
    EXPECT_EQ(device.npens, c.npens) << c.block.flags;
    EXPECT_EQ(device.printer, c.printer) << c.block.flags;
    EXPECT_EQ(device.model, "Flatbed A3");
  }
}

TEST(DeviceSettings, RefusesWhatIsNoConfiguration) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const std::string whole = config_file(Block{});
  // Zero, negative and NaN sizes make no page, while 1e-38 is positive and so meets the 0.1 inch
  // minimum instead. The messages show exponents with three digits, 1e+006 rather than 1e+06.
  const Case cases[] = {
      {"no mark", config_file({0, 10, 7.5f, 0, "XX"}), "not a configuration file written by install"},
      {"a short image", config_file(Block{}, DRVDATA_SIZE - 1), "not a configuration file written by install"},
      {"cut short", whole.substr(0, 100), "not a configuration file written by install"},
      {"one byte", "\x01", "not a configuration file written by install"},
      {"empty", "", "not a configuration file written by install"},
      {"no width", config_file({0, 0, 7.5f, 0, "DR"}), "the device's plot size 0 x 7.5 inches makes no page"},
      {"negative", config_file({0, 10, -1, 0, "DR"}), "the device's plot size 10 x -1 inches makes no page"},
      {"not a number", config_file({0, NAN, 7.5f, 0, "DR"}), "the device's plot size nan x 7.5 inches makes no page"},
      {"too large", config_file({0, 10, 1e6f, 0, "DR"}), "the device's plot size 10 x 1e+006 inches makes no page"},
      {"next to nothing", config_file({0, 1e-38f, 7.5f, 0, "DR"}),
       "the device's plot size 1e-038 x 7.5 inches is under 0.1 inch"},
      {"a little too low", config_file({0, 10, 0.09f, 0, "DR"}),
       "the device's plot size 10 x 0.09 inches is under 0.1 inch"},
  };
  corvid_test::TempDir dir;
  for (const Case& c : cases) {
    dir.write("BAD.CNF", c.bytes);
    DeviceSettings device;
    std::string error;
    EXPECT_FALSE(read_device_settings(dir.file("BAD.CNF"), &device, &error)) << c.what;
    EXPECT_EQ(error, dir.file("BAD.CNF") + ": " + c.why) << c.what;
  }
  DeviceSettings device;
  std::string error;
  EXPECT_FALSE(read_device_settings(dir.file("NONE.CNF"), &device, &error));
  EXPECT_EQ(error, dir.file("NONE.CNF") + ": no such file");
  // The limit is the two bytes of the length word plus the 65535 it can count at most, 65537 in
  // all.
  dir.write("HUGE.CNF", std::string(70000, 'x'));
  EXPECT_FALSE(read_device_settings(dir.file("HUGE.CNF"), &device, &error));
  EXPECT_EQ(error, dir.file("HUGE.CNF") + ": larger than 65537 bytes");
}

}  // namespace
}  // namespace penplot
