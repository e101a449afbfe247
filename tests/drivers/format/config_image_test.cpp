#include "drivers/format/config_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drivers/format/drvdata.h"

namespace drivers {
namespace {

// A configuration counts only with a whole parameter block that carries the
// mark; what follows the block plays no part.
TEST(ConfigImage, NeedsAWholeMarkedParameterBlock) {
  struct Case {
    unsigned length;
    const char* mark;
    bool ok;
  };
  const Case cases[] = {
      {DRVDATA_SIZE, "DR", true},    {DRVDATA_SIZE + 300, "DR", true},
      {DRVDATA_SIZE - 1, "DR", false}, {0, "DR", false},
      {DRVDATA_SIZE, "Dr", false},   {DRVDATA_SIZE, "RD", false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image(DRVDATA_SIZE + 300, 0);
    std::memcpy(image.data() + DD_ID, c.mark, 2);
    EXPECT_EQ(config_image_ok(image.data(), c.length), c.ok) << c.length << ' ' << c.mark;
  }
}

// What the writer puts down the reader takes back: the length word, then
// exactly that many bytes of the image, over whatever the file held.
TEST(ConfigImage, WrittenAsItIsReadBack) {
  char pattern[] = "/tmp/config-image-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string spec = std::string(pattern) + "/PLOT.CNF";
  std::vector<uint8_t> image(DRVDATA_SIZE + 40);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  std::memcpy(image.data() + DD_ID, "DR", 2);
  for (unsigned length : {unsigned{DRVDATA_SIZE + 40}, unsigned{DRVDATA_SIZE}}) {
    SCOPED_TRACE(length);
    ASSERT_EQ(write_config_file(spec.c_str(), image.data(), length), ConfigWrite::WRITTEN);
    platform::DosFileReader in;
    ASSERT_TRUE(open_config_file(in, spec.c_str()));
    unsigned read_length = 0;
    ASSERT_TRUE(read_config_length(in, &read_length));
    EXPECT_EQ(read_length, length);
    std::vector<uint8_t> back(length + 1);
    EXPECT_EQ(in.read(back.data(), back.size()), length);  // nothing after the image
    back.resize(length);
    EXPECT_EQ(back, std::vector<uint8_t>(image.begin(), image.begin() + length));
    EXPECT_TRUE(config_image_ok(back.data(), read_length));
  }
  EXPECT_EQ(write_config_file((std::string(pattern) + "/no/such/PLOT.CNF").c_str(), image.data(), DRVDATA_SIZE),
            ConfigWrite::CANNOT_OPEN);
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace drivers
