// penplot tells a file's kind by its content, and reads whatever it holds.
#include "penplot/device_streams/stream_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "penplot/lettering/pen_trace.h"
#include "tests/penplot/device_streams/fixture_bytes.h"

namespace corvid_test {
namespace {

// Runs two checks on one path: the kind is judged from the bytes alone, and that kind then picks
// the reader for damaged streams. What the reader fills in goes on to the tracer, so a bad command
// list shows up there too.
TEST(StreamInput, KindsAreToldByContent) {
  // Close pairs mark the borders between kinds: "SP 2" before a line break is a plot file, before
  // a semicolon HPGL. A semicolon inside a quoted text does not make HPGL, and empty input counts
  // as a plot file.
  const struct {
    std::string bytes;
    penplot::StreamKind kind;
  } cases[] = {
      {"SS \"SET1.SYM\"\r\nMA 1.000 2.000\r\n", penplot::StreamKind::PLOT_FILE},
      {"PA 1.000 2.000\r\n", penplot::StreamKind::PLOT_FILE},
      {"SP 2\r\nMA 1.000 2.000\r\n", penplot::StreamKind::PLOT_FILE},
      {"SP 0\r\n", penplot::StreamKind::PLOT_FILE},
      {"SP 2;PD100,100;", penplot::StreamKind::HPGL},
      {"", penplot::StreamKind::PLOT_FILE},
      {stream_fixture("square.hpgl"), penplot::StreamKind::HPGL},
      {"in;sp1;pd100,100;", penplot::StreamKind::HPGL},
      {"IN\nSP1\nPD100,100\n", penplot::StreamKind::HPGL},
      {"MA 1.000 1.000\nPA 2.000 2.000\n", penplot::StreamKind::PLOT_FILE},
      {"PS 1.000 0.500 0.100 0.000 \"a;b\"\r\n", penplot::StreamKind::PLOT_FILE},
      {"PA 100,100;PD 200,200;", penplot::StreamKind::HPGL},
      {"PS 10160,7620;IN;", penplot::StreamKind::HPGL},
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

namespace corvid_test {
namespace {

// Every fixture cut short at every byte, and with each byte turned into each
// of a few that mean something to the readers, is still read, and its
// drawing still traced: nothing a file holds stops or breaks a reader.
TEST(StreamInput, CutAndGarbledFilesAreStillRead) {
  const char* const files[] = {"square.hpgl",           "label_two_lines.hpgl",   "encoded_8bit.hpgl",
                               "filled_rectangle.hpgl", "raster_run_length.escp", "text_lines.escp",
                               "raster_modes.pcl",      "hpgl2_in_pcl.pcl"};
  // ESC opens ESC/P and PCL commands, the semicolon ends HPGL ones, and \x03 is HPGL's default
  // label terminator; 9 and - change numbers.
  const char swaps[] = {'\x1b', ';', '\x03', '\xff', '\0', '9', '-'};
  long reads = 0;
  for (const char* file : files) {
    const std::string whole = stream_fixture(file);
    // Taken once from the intact file: a cut may look like another kind, as the empty one does,
    // and would then miss the reader under test.
    const penplot::StreamKind kind = penplot::stream_kind_of(whole);
    std::vector<std::string> variants;
    // Both ends count: n = 0 gives the empty stream, n = size the whole file. With seven swaps per
    // byte, 100 bytes make 101 + 700 = 801 variants.
    for (std::size_t n = 0; n <= whole.size(); ++n) variants.push_back(whole.substr(0, n));
    for (std::size_t i = 0; i < whole.size(); ++i)
      for (char c : swaps) {
        std::string v = whole;
        v[i] = c;
        variants.push_back(v);
      }
    for (const std::string& v : variants) {
      penplot::StreamDrawing drawing;
      std::string error;
      ASSERT_TRUE(penplot::read_stream_bytes(v, kind, file, &drawing, &error)) << file << ": " << error;
      penplot::Drawing traced;
      penplot::TraceNotes notes;
      ASSERT_TRUE(penplot::trace_plot(drawing.commands, &traced, &notes, &error)) << file << ": " << error;
      ++reads;
    }
  }
  // An empty fixture still yields one variant, so without this floor eight empty files would pass
  // with only 8 reads.
  EXPECT_GT(reads, 1000);
}

}  // namespace
}  // namespace corvid_test
