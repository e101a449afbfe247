#include "drivers/format/config_image.h"

#include <gtest/gtest.h>

#include <cstring>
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

}  // namespace
}  // namespace drivers
