// penplot tells a file's kind by its content.
#include "penplot/device_streams/stream_input.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/penplot/device_streams/fixture_bytes.h"

namespace corvid_test {
namespace {

TEST(StreamInput, KindsAreToldByContent) {
  const struct {
    std::string bytes;
    penplot::StreamKind kind;
  } cases[] = {
      {"SS \"SET1.SYM\"\r\nMA 1.000 2.000\r\n", penplot::StreamKind::PLOT_FILE},
      {"PA 1.000 2.000\r\n", penplot::StreamKind::PLOT_FILE},
      {"", penplot::StreamKind::PLOT_FILE},
      {stream_fixture("square.hpgl"), penplot::StreamKind::HPGL},
      {"in;sp1;pd100,100;", penplot::StreamKind::HPGL},
      {"\x1b.(;\x1b.I81;;17:IN;", penplot::StreamKind::HPGL},
      {stream_fixture("bit_image_9pin.escp"), penplot::StreamKind::ESCP},
      {"\x1bK\x01\x00\x80", penplot::StreamKind::ESCP},
      {stream_fixture("raster_modes.pcl"), penplot::StreamKind::PCL},
      {"\x1b%-12345X@PJL\r\n", penplot::StreamKind::PCL},
      {"\x1b*t300R", penplot::StreamKind::PCL},
  };
  for (const auto& c : cases) EXPECT_EQ(penplot::stream_kind_of(c.bytes), c.kind) << c.bytes;
  penplot::StreamKind kind;
  EXPECT_TRUE(penplot::stream_kind_named("HPGL", &kind));
  EXPECT_EQ(kind, penplot::StreamKind::HPGL);
  EXPECT_FALSE(penplot::stream_kind_named("postscript", &kind));
}

}  // namespace
}  // namespace corvid_test
