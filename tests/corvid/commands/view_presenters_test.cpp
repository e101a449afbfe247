// View's page as each presenter sends it to the terminal, for a chart of
// three sets drawn as the program draws it (no pens asked): kept in golden
// files, so that what the terminal is sent stays byte for byte what it was.
#include <gtest/gtest.h>

#include <string>

#include "corvid/commands/view_command.h"
#include "platform/page/page_present.h"
#include "tests/support/golden_file.h"
#include "tests/support/headless_driver.h"
#include "tests/support/three_sets.h"

namespace {

using corvid_test::Headless;

TEST(ViewPresenters, APageWithoutPensIsSentAsItAlwaysWas) {
  Headless h;
  corvid_test::fill_three_xy_sets(h.state);
  h.keys("x");
  ASSERT_EQ(h.run(corvid::view_command), Headless::Ended::Quit);
  ASSERT_EQ(h.host().graphics_shown().size(), 1u);
  const platform::GraphicsPage& page = h.host().graphics_shown().back();

  const struct {
    const char* golden;
    platform::GraphicsCaps::Kind kind;
    bool utf8;
    int rows, cols, cell_width, cell_height;
  } presenters[] = {
      {"corvid/commands/fixtures/view_three_sets.kitty", platform::GraphicsCaps::Kitty, true, 24, 80, 8, 16},
      {"corvid/commands/fixtures/view_three_sets.sixel", platform::GraphicsCaps::Sixel, true, 24, 80, 8, 16},
      {"corvid/commands/fixtures/view_three_sets.braille", platform::GraphicsCaps::Braille, true, 25, 80, 0, 0},
      {"corvid/commands/fixtures/view_three_sets.ascii", platform::GraphicsCaps::Braille, false, 25, 80, 0, 0},
  };
  for (const auto& p : presenters) {
    platform::GraphicsCaps caps;
    caps.kind = p.kind;
    caps.braille = p.utf8;
    caps.cell_width = p.cell_width;
    caps.cell_height = p.cell_height;
    if (p.kind == platform::GraphicsCaps::Sixel) caps.max_width = caps.max_height = 1000;
    const std::string sent = platform::compose_page_view(caps, page, p.rows, p.cols);
    EXPECT_EQ(sent, corvid_test::golden_file(p.golden, sent)) << p.golden;
  }
}

}  // namespace
