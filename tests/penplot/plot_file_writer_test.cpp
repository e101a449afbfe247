// The plot file's writer and reader are one format: what the writer writes,
// the reader takes, number for number as plot_number_as_read says.
#include "penplot/plot_file/plot_file_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "penplot/plot_file/plot_file_reader.h"
#include "penplot/plot_file/plot_numbers.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;

// The bytes the calls of write leave in a plot file.
template <typename Write>
std::string written(Write write) {
  TempDir dir;
  penplot::PlotFileWriter writer;
  EXPECT_TRUE(writer.open(dir.file("w.plt")));
  write(writer);
  EXPECT_TRUE(writer.commit());
  return dir.read("w.plt");
}

TEST(PlotFileWriter, OneLineACommandWithThreeDecimals) {
  std::string bytes = written([](penplot::PlotFileWriter& w) {
    w.symbol_set("set1.sym");
    w.move(1, -0.25);
    w.draw(-0.0004, 1234.5);  // a negative that rounds to zero keeps its sign
    w.draw(0.0625, -2.1875);  // exact binary halves round to even
    w.text(0.25, 1, 0.1, 90, "Say \"hi\"");
    w.text(0, 0, 0.1, 0, "two\nlines");  // a typed line feed gets the file's line end
    w.pen(2);
    w.pen(1000);
  });
  EXPECT_EQ(bytes,
            "SS \"set1.sym\"\r\n"
            "MA 1.000 -0.250\r\n"
            "PA -0.000 1234.500\r\n"
            "PA 0.062 -2.188\r\n"
            "PS 0.250 1.000 0.100 90.000 \"Say \"hi\"\"\r\n"
            "PS 0.000 0.000 0.100 0.000 \"two\r\nlines\"\r\n"
            "SP 2\r\n"
            "SP 1000\r\n");
  penplot::PlotCommands read;
  std::string error;
  ASSERT_TRUE(penplot::read_plot_bytes(bytes, "w.plt", &read, &error)) << error;
  ASSERT_EQ(read.size(), 8u);
  EXPECT_EQ(read.list()[6].command, penplot::PenCommand::PEN);
  EXPECT_EQ(read.list()[6].pen, 2);
  EXPECT_EQ(read.list()[7].pen, 1000);
}

// A plot of megabytes (a CSV file's every point) is the same bytes as one
// made in memory, and until its commit the old file stays as it was, with
// nothing left beside it when it is abandoned.
TEST(PlotFileWriter, APlotOfMegabytesIsWrittenWholeOrNotAtAll) {
  auto draw_many = [](penplot::PlotFileWriter& w) {
    w.move(0, 0);
    for (int i = 0; i < 200000; ++i) w.draw(i * 0.001, (i % 977) * 0.01);
  };
  std::string in_memory;
  penplot::PlotFileWriter to_memory(&in_memory);
  draw_many(to_memory);
  ASSERT_GT(in_memory.size(), 3u << 20);
  EXPECT_EQ(written(draw_many), in_memory);

  TempDir dir;
  dir.write("old.plt", "old");
  penplot::PlotFileWriter writer;
  ASSERT_TRUE(writer.open(dir.file("old.plt")));
  draw_many(writer);
  EXPECT_EQ(dir.read("old.plt"), "old");
  writer.abandon();
  EXPECT_EQ(dir.read("old.plt"), "old");
  EXPECT_EQ(dir.entries(), 1);
}

TEST(PlotFileWriter, TheReaderTakesEveryNumberAsPlotNumberAsReadSays) {
  std::mt19937_64 random(20261226);
  double values[2000];
  // Signed zeros, halves of a thousandth, and the bound itself first.
  const double edges[] = {0.0, -0.0, -0.0004, 0.0005, -0.0005, 0.0625, -2.1875, 9999.9995, -10000, 1e-300};
  std::size_t fixed = 0;
  for (double e : edges) values[fixed++] = e;
  for (double& v : values) {
    if (&v < values + fixed) continue;
    v = std::ldexp(static_cast<double>(random() % (1ull << 40)), -static_cast<int>(random() % 50));
    if (random() % 2) v = -v;
    if (std::fabs(v) > penplot::PLOT_MAX_COORDINATE) v = std::fmod(v, penplot::PLOT_MAX_COORDINATE);
  }
  std::string bytes = written([&](penplot::PlotFileWriter& w) {
    for (std::size_t i = 0; i + 1 < std::size(values); i += 2) w.draw(values[i], values[i + 1]);
  });
  penplot::PlotCommands read;
  std::string error;
  ASSERT_TRUE(penplot::read_plot_bytes(bytes, "w.plt", &read, &error)) << error;
  ASSERT_EQ(read.size(), std::size(values) / 2);
  int mismatches = 0;
  for (std::size_t i = 0; i < read.size() && mismatches < 5; ++i) {
    double want_x, want_y;
    std::string why;
    ASSERT_TRUE(penplot::plot_number_as_read(values[2 * i], &want_x, &why)) << why;
    ASSERT_TRUE(penplot::plot_number_as_read(values[2 * i + 1], &want_y, &why)) << why;
    const penplot::PlotCommand& c = read.list()[i];
    if (std::memcmp(&c.x, &want_x, sizeof want_x) != 0 || std::memcmp(&c.y, &want_y, sizeof want_y) != 0) {
      ++mismatches;
      ADD_FAILURE() << values[2 * i] << " " << values[2 * i + 1] << " read as " << c.x << " " << c.y;
    }
  }
}

TEST(PlotNumbers, WhatTheReaderRefusesIsRefusedInItsWords) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* refusal;
  } cases[] = {
      {inf, "not a finite number: \"inf\""},
      {-inf, "not a finite number: \"-inf\""},
      {std::nan(""), "not a finite number: \"nan\""},
      // The reader holds a number beyond a double at the largest one, and
      // refuses that as it refuses an infinity.
      {std::numeric_limits<double>::max(), "not a finite number: \"17976931348623157"},
      {1e300, nullptr},  // 301 digits, read back finite
  };
  for (const auto& c : cases) {
    double read = 0;
    std::string why;
    EXPECT_EQ(penplot::plot_number_as_read(c.value, &read, &why), c.refusal == nullptr) << c.value;
    if (c.refusal) {
      EXPECT_EQ(why.substr(0, std::strlen(c.refusal)), c.refusal);
    }
  }
  EXPECT_TRUE(penplot::plot_coordinate_in_bounds(-penplot::PLOT_MAX_COORDINATE));
  EXPECT_FALSE(penplot::plot_coordinate_in_bounds(10000.001));
  EXPECT_EQ(penplot::plot_coordinate_refusal(-20000), "a coordinate beyond 10000 inches: -20000.000");
  penplot::PlotCommands read;
  std::string why;
  EXPECT_FALSE(penplot::parse_plot_line("MA 1 -20000", &read, &why));
  EXPECT_EQ(why, penplot::plot_coordinate_refusal(-20000));
}

}  // namespace
