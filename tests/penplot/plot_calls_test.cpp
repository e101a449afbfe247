#include "penplot/device/plot_calls.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace penplot {

void PrintTo(const DeviceLine& l, std::ostream* os) { *os << l.x1 << ' ' << l.y1 << ' ' << l.x2 << ' ' << l.y2; }

namespace {

// A drawing whose box is (1, 1) to (12, 9) inches on a 13 x 10 inch plot
// size, so that the page neither moves nor scales it, for a device that
// reaches only 10 x 8 inches of it at 1000 dots an inch.
std::vector<DeviceLine> lines_of(const std::vector<std::vector<Point>>& polylines) {
  PlotCommands commands;
  commands.move(1, 1);
  commands.draw(1, 1);
  commands.move(12, 9);
  commands.draw(12, 9);
  for (const auto& line : polylines) {
    commands.move(line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) commands.draw(line[i].x, line[i].y);
  }
  const DeviceSettings device{13, 10, false, 1, "short reach"};
  const DotArea dots{1000, 1000, 9999, 7999};
  DeviceCalls calls;
  std::string error;
  EXPECT_TRUE(device_calls(commands, device, dots, false, &calls, &error)) << error;
  EXPECT_DOUBLE_EQ(calls.page.scale, 1);
  // The first of the box's corners is a dot inside; the second lies outside.
  EXPECT_FALSE(calls.lines.empty());
  if (calls.lines.empty()) return {};
  EXPECT_EQ(calls.lines.front(), (DeviceLine{1000, 1000, 1000, 1000}));
  return {calls.lines.begin() + 1, calls.lines.end()};
}

TEST(PlotCalls, CutsStrokesAtThePlotArea) {
  struct Case {
    const char* what;
    std::vector<std::vector<Point>> drawing;
    std::vector<DeviceLine> sent;
  };
  const Case cases[] = {
      {"inside, as it is", {{{2, 2}, {3, 4}}}, {{2000, 2000, 3000, 4000}}},
      {"out past the right edge", {{{9, 2}, {11, 6}}}, {{9000, 2000, 9999, 3998}}},
      {"in from past the top", {{{4, 9}, {2, 7}}}, {{2999, 7999, 2000, 7000}}},
      {"wholly outside", {{{10.5, 1}, {11.5, 7}}}, {}},
      {"along the edge, outside", {{{10.5, 1}, {10.5, 7}}}, {}},
      {"a dot outside", {{{11, 8.5}}}, {}},
      {"out and back in",
       {{{9, 1}, {11, 1}, {11, 3}, {9, 3}, {8, 3}}},
       {{9000, 1000, 9999, 1000}, {9999, 3000, 9000, 3000}, {9000, 3000, 8000, 3000}}},
      {"across the whole area", {{{1, 7.5}, {11, 8.5}}}, {{1000, 7500, 5990, 7999}}},
      {"half a dot past the edge is the edge", {{{9, 2}, {10.0004, 2}}}, {{9000, 2000, 9999, 2000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines_of(c.drawing), c.sent);
  }
}

TEST(PlotCalls, LeavesOutCharactersThatStartOutside) {
  PlotCommands commands;
  commands.move(1, 1);
  commands.draw(12, 9);
  commands.text(9.5, 2, 0.2, 0, "AB");  // B starts at 9.7, A at 9.5: both in
  commands.text(9.9, 3, 0.2, 0, "CD");  // D starts at 10.1: out
  const DeviceSettings device{13, 10, false, 1, "short reach"};
  const DotArea dots{1000, 1000, 9999, 7999};
  DeviceCalls calls;
  std::string error;
  ASSERT_TRUE(device_calls(commands, device, dots, true, &calls, &error)) << error;
  std::string sent;
  for (const DeviceChar& ch : calls.chars) sent += static_cast<char>(ch.c);
  EXPECT_EQ(sent, "ABC");
  ASSERT_EQ(calls.lines.size(), 1u);
  EXPECT_EQ(calls.lines[0].x2, 9999);
}

}  // namespace
}  // namespace penplot
