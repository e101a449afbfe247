// The shipped driver modules: each installation routine runs in the emulator
// and leaves the block as its source says, a block VerifyDriver accepts, with
// sizes the device can draw.
#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"
#include "install/console_output.h"
#include "install/run_install.h"
#include "install/screen.h"
#include "install/size_table.h"
#include "install/verify_driver.h"
#include "module_fixture.h"

namespace install::testing {
namespace {

// One run of one installation routine: module and subdrv choose it, keys answer its questions, and
// the rest is what the parameter block must hold afterwards. Rows are filled by position, so a
// field added or moved here shifts the values in the table.
struct Expected {
  const char* module;
  int subdrv;
  // Typed in full before the routine starts. Empty means it asks nothing, and a lone \r takes the
  // default. A bad answer may come first: in "x2" the x is refused before 2 is taken, and in
  // "11\r10\r" the 11 is refused because the question allows 0 to 10. The one-digit choices need
  // no Enter, the interlace count does.
  const char* keys;
  const char* model;
  // Kept as floats because the test compares for exact equality: 7.8 as a double would differ from
  // 7.8 as a float.
  float xdpi, ydpi, xwid, ywid;
  // Highest dot numbers, so the dot count is one more: 10769 at 1016 dpi means 10770 dots, about
  // 10.6 inches, room for an xwid of 10. Unsigned, since values such as 50799 do not fit a signed
  // 16-bit number.
  uint16_t xmax, ymax;
  int npens, minvel, maxvel, penvel;
  int flags, baud, nbit, nilace;
  // Entries before the size table's end mark. With 0, the checks on names, sizes and the end mark
  // are skipped.
  int sizes;
};

// The flags word is compared as a whole, so a row must name each bit the routine leaves set, and
// an extra bit fails it.
constexpr int P = DF_PENS;
constexpr int S8 = DF_SIZE8;
constexpr int FORM_FEED = 0x0002;  // the plot file module's own: its spooler file ends with one

// Some routines have a row for each of several answers, to pin what the answer changes: laser 2
// answered with 1 gives a ywid of 5.0 and one size, while 2 or Enter gives 10.5 and two sizes.
const Expected samples[] = {
    {"penplot", 0, "", "Flatbed Plotter 1-Pen A", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 1, 1, 38, 38, P, 7, 8, 0, 2},
    {"penplot", 1, "", "Flatbed Plotter 2-Pen A", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 2, 1, 38, 38, P, 7, 8, 0, 2},
    {"penplot", 2, "", "Flatbed Plotter 6-Pen A", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 6, 1, 38, 38, P, 7, 8, 0, 2},
    {"penplot", 3, "", "Flatbed Plotter 6-Pen B", 1016, 1016, 15.5f, 10.0f, 16001, 11073, 6, 1, 38, 38, P, 7, 8, 0, 4},
    {"penplot", 4, "", "Drum Plotter 8-Pen C", 1016, 1016, 20.5f, 15.5f, 21335, 16255, 8, 1, 60, 40, P, 7, 8, 0, 3},
    {"penplot", 5, "", "Drum Plotter 8-Pen D", 1016, 1016, 32.0f, 20.5f, 33019, 21335, 8, 1, 60, 40, P, 7, 8, 0, 4},
    {"penplot", 6, "", "Drum Plotter 8-Pen E", 1016, 1016, 42.0f, 32.0f, 43179, 33019, 8, 1, 60, 40, P, 7, 8, 0, 5},
    {"penplot", 7, "1", "Desktop Plotter 4-Pen", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 4, 1, 38, 38, P, 7, 8, 0, 2},
    {"penplot", 7, "x2", "Desktop Plotter 4-Pen", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 4, 1, 10, 10, P, 7, 8, 0, 2},
    {"penplot", 7, "\r", "Desktop Plotter 4-Pen", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 4, 1, 38, 38, P, 7, 8, 0, 2},
    {"penplot", 8, "2", "Desktop Plotter 6-Pen", 1016, 1016, 10.0f, 7.5f, 10769, 7924, 6, 1, 10, 10, P, 7, 8, 0, 2},
    {"penplot", 9, "", "Roll-Feed Plotter 8-Pen", 1016, 1016, 34.0f, 22.0f, 35051, 22859, 8, 1, 60, 40, P, 7, 8, 0, 4},
    {"dotmat", 0, "", "9-Pin Dot Matrix Narrow", 120, 72, 8.0f, 10.5f, 959, 791, 1, 0, 0, 0, S8, 7, 1, 0, 3},
    {"dotmat", 1, "", "9-Pin Dot Matrix Wide", 120, 72, 13.0f, 10.5f, 1631, 791, 1, 0, 0, 0, S8, 7, 1, 0, 3},
    {"dotmat", 2, "", "24-Pin Dot Matrix Narrow", 180, 180, 8.0f, 10.5f, 1439, 1979, 1, 0, 0, 0, S8, 7, 3, 0, 3},
    {"dotmat", 3, "", "24-Pin Dot Matrix Wide", 180, 180, 13.0f, 10.5f, 2447, 1979, 1, 0, 0, 0, S8, 7, 3, 0, 3},
    {"dotmat", 4, "", "9-Pin Dot Matrix Dbl Density", 240, 216, 8.0f, 10.5f, 1919, 2375, 1, 0, 0, 0, S8, 7, 1, 0, 3},
    {"dotmat", 5, "4\r", "24-Pin Dot Matrix High Dens", 360, 360, 8.0f, 10.5f, 2879, 3959, 1, 0, 0, 0, S8, 7, 3, 4, 3},
    {"dotmat", 5, "11\r10\r", "24-Pin Dot Matrix High Dens", 360, 360, 8.0f, 10.5f, 2879, 3959, 1, 0, 0, 0, S8, 7, 3, 10, 3},
    {"dotmat", 5, "\r", "24-Pin Dot Matrix High Dens", 360, 360, 8.0f, 10.5f, 2879, 3959, 1, 0, 0, 0, S8, 7, 3, 2, 3},
    {"inkjet", 0, "", "Inkjet Printer 150 dpi", 150, 150, 8.0f, 10.5f, 1199, 1649, 1, 0, 0, 0, S8, 7, 1, 0, 0},
    {"inkjet", 1, "", "Inkjet Printer 300 dpi", 300, 300, 8.0f, 10.5f, 2399, 3299, 1, 0, 0, 0, S8, 7, 1, 0, 0},
    {"inkjet", 2, "1", "Colour Inkjet 4 Inks", 180, 180, 8.0f, 10.5f, 1439, 1979, 4, 0, 0, 0, S8 | P, 7, 1, 0, 0},
    {"inkjet", 3, "q2", "Colour Inkjet 6 Inks", 180, 180, 8.0f, 10.5f, 1439, 1979, 1, 0, 0, 0, S8, 7, 1, 0, 0},
    {"inkjet", 4, "", "Portable Inkjet 180 dpi", 180, 180, 8.0f, 10.5f, 1439, 1979, 1, 0, 0, 0, S8, 7, 1, 0, 0},
    {"inkjet", 5, "1", "Wide-Format Inkjet 36 in", 300, 300, 46.0f, 34.0f, 14399, 10799, 4, 0, 0, 0, S8 | P, 7, 1, 0, 3},
    {"inkjet", 5, "2", "Wide-Format Inkjet 36 in", 300, 300, 46.0f, 34.0f, 14399, 10799, 1, 0, 0, 0, S8, 7, 1, 0, 3},
    {"inkjet", 5, "\r", "Wide-Format Inkjet 36 in", 300, 300, 46.0f, 34.0f, 14399, 10799, 4, 0, 0, 0, S8 | P, 7, 1, 0, 3},
    {"laser", 0, "", "Laser Printer 75 dpi", 75, 75, 8.0f, 10.5f, 636, 824, 1, 0, 0, 0, S8, 7, 8, 0, 2},
    {"laser", 1, "", "Laser Printer 150 dpi", 150, 150, 8.0f, 10.5f, 1274, 1649, 1, 0, 0, 0, S8, 7, 8, 0, 2},
    {"laser", 2, "2", "Laser Printer 300 dpi", 300, 300, 8.0f, 10.5f, 2549, 3299, 1, 0, 0, 0, S8, 7, 8, 0, 2},
    {"laser", 2, "1", "Laser Printer 300 dpi", 300, 300, 8.0f, 5.0f, 2549, 1649, 1, 0, 0, 0, S8, 7, 8, 0, 1},
    {"laser", 2, "\r", "Laser Printer 300 dpi", 300, 300, 8.0f, 10.5f, 2549, 3299, 1, 0, 0, 0, S8, 7, 8, 0, 2},
    {"laser", 3, "", "Page Printer Legal Tray", 300, 300, 8.0f, 13.5f, 2549, 4199, 1, 0, 0, 0, S8, 7, 8, 0, 3},
    {"laser", 4, "", "LED Page Printer 300 dpi", 300, 300, 8.0f, 10.5f, 2549, 3299, 1, 0, 0, 0, S8, 7, 8, 0, 2},
    {"laser", 5, "", "Laser Printer A4 Tray", 300, 300, 7.8f, 11.2f, 2479, 3506, 1, 0, 0, 0, S8, 7, 8, 0, 2},
    {"serplot", 0, "", "Serial Pen Plotter 1-Pen", 1016, 1016, 10.0f, 7.5f, 10363, 7924, 1, 1, 38, 38, P | 1, 7, 8, 0, 1},
    {"serplot", 1, "", "Serial Pen Plotter 8-Pen", 1016, 1016, 15.5f, 10.0f, 16001, 10363, 8, 1, 38, 38, P | 1, 7, 8, 0, 2},
    {"serplot", 2, "", "Sign Cutter 24 in", 1016, 1016, 48.0f, 23.5f, 50799, 24383, 1, 1, 80, 20, 1, 5, 8, 0, 0},
    {"serplot", 3, "", "Vinyl Cutter 15 in", 1016, 1016, 36.0f, 14.5f, 37083, 15239, 1, 1, 40, 10, 1, 4, 8, 0, 0},
    {"plotfile", 0, "", "Vector File Inch Units", 1000, 1000, 10.0f, 7.5f, 32767, 32767, 8, 0, 0, 0, 0, 7, 0, 0, 3},
    {"plotfile", 1, "", "Vector File Metric Units", 1016, 1016, 10.0f, 7.5f, 32767, 32767, 8, 0, 0, 0, 0, 7, 0, 0, 3},
    {"plotfile", 2, "", "Vector File Fine Units", 2540, 2540, 10.0f, 7.5f, 32767, 32767, 8, 0, 0, 0, 0, 7, 0, 0, 2},
    {"plotfile", 3, "", "Plot Spooler File", 1016, 1016, 10.0f, 7.5f, 32767, 32767, 8, 0, 0, 0, FORM_FEED, 7, 0, 0, 3},
};

using SampleDrivers = ConsoleTest;

TEST_F(SampleDrivers, InstallationRoutinesSetTheDevice) {
  for (const Expected& e : samples) {
    SCOPED_TRACE(std::string(e.module) + " sub-driver " + std::to_string(e.subdrv) + " keys " + e.keys);
    // A new host per row drops the last row's screen text, unread keys and beeps. The assignment
    // replaces the host's state, so install_ctrlc is applied again before the routine can wait for
    // a key.
    host = platform::ScriptedHost();
    install_ctrlc(host);
    load_image(read_module_file(sample_module(e.module)));
    type(e.keys);
    EXPECT_EQ(RunInstall(e.subdrv), 1);
    // Catches a routine that asks fewer questions, or is satisfied by fewer keys, than the row
    // says.
    EXPECT_EQ(host.keys_left(), 0u);
    drvdata d = dd();
    EXPECT_EQ(d.model_text(), e.model);
    EXPECT_EQ(d.xdpi(), e.xdpi);
    EXPECT_EQ(d.ydpi(), e.ydpi);
    EXPECT_EQ(d.xwid(), e.xwid);
    EXPECT_EQ(d.ywid(), e.ywid);
    EXPECT_EQ(d.xmax(), e.xmax);
    EXPECT_EQ(d.ymax(), e.ymax);
    EXPECT_EQ(d.npens(), e.npens);
    EXPECT_EQ(d.minvel(), e.minvel);
    EXPECT_EQ(d.maxvel(), e.maxvel);
    EXPECT_EQ(d.penvel(), e.penvel);
    EXPECT_EQ(d.flags(), e.flags);
    EXPECT_EQ(d.baud(), e.baud);
    EXPECT_EQ(d.nbit(), e.nbit);
    EXPECT_EQ(d.nilace(), e.nilace);
    EXPECT_TRUE(d.id_ok());
    // The saved length stops where the installation part begins; an install offset of 0 means
    // there is none, and the whole module is saved.
    EXPECT_EQ(driversize, d.install() ? d.install() : drvlen);

    // Whatever is saved holds the size table and its names.
    ASSERT_EQ(sizetab_count(), e.sizes);
    // The assertion above leaves the test on a wrong count, so k stays within the table here.
    for (int k = 0; k < e.sizes; ++k) {
      st entry = sizetab_entry(k);
      SCOPED_TRACE(st_name(entry));
      // str is the name's offset in the image. A name at or past driversize can still be read from
      // memory now, but would be lost in the saved module.
      EXPECT_LT(entry.str, driversize);
      // The limit is the dots divided by the dpi, not xwid and ywid, which may be smaller: laser 2
      // answered with 2 has 2550 / 300 = 8.5 by 3300 / 300 = 11 inches.
      EXPECT_LE(entry.x, (d.xmax() + 1) / d.xdpi());
      EXPECT_LE(entry.y, (d.ymax() + 1) / d.ydpi());
    }
    if (e.sizes > 0) {
      // Two sizes take three slots of ST_SIZE bytes; without the last one, a saved table would
      // have no end.
      EXPECT_LE(d.sizetab() + ST_SIZE * (e.sizes + 1), driversize);  // the end mark too
    }

    // What the user saw stays on the screen; the block is sound.
    platform::TextScreen before = host.screen();
    // VerifyDriver prints a line for each check that fails, so an unchanged screen means that none
    // did.
    VerifyDriver();
    EXPECT_EQ(host.screen(), before);
  }
}

// Wrong answers ring the bell and ask again.
TEST_F(SampleDrivers, QuestionsAskAgainAfterAWrongAnswer) {
  load_image(read_module_file(sample_module("penplot")));
  // Both keys are queued before the run: 9 is refused, then 2 is taken.
  type("92");
  EXPECT_EQ(RunInstall(7), 1);
  EXPECT_EQ(host.beeps(), 1);
  // The refused digit stays on its row, and the question is repeated on the next one.
  EXPECT_EQ(trimmed(0), "Pen type - 1 = fibre tip, 2 = liquid ink: 9");
  EXPECT_EQ(trimmed(1), "Pen type - 1 = fibre tip, 2 = liquid ink: 2");
  // The value for liquid ink; fibre tip would have left 38.
  EXPECT_EQ(dd().maxvel(), 10);
}

// install leaves the cursor after the user's choice: each question starts a
// line of its own below it and shows its default where the answer goes, as
// install's own questions do, whatever the answer.
TEST_F(SampleDrivers, QuestionsStandOnTheirOwnLineWithTheirDefault) {
  struct Case {
    const char* module;
    int subdrv;
    const char* keys;
    const char* shown;  // the question's line once answered
  };
  // The default stands on the line until an answer replaces it: typing 1 at laser 2 must leave 1
  // and not 21, and typing 10 at dotmat 5 must not leave 210.
  const Case cases[] = {
      {"laser", 2, "\r", "Printer memory - 1 = 512 KB, 2 = 1 MB or more: 2"},
      {"laser", 2, "1", "Printer memory - 1 = 512 KB, 2 = 1 MB or more: 1"},
      {"penplot", 8, "\r", "Pen type - 1 = fibre tip, 2 = liquid ink: 1"},
      {"dotmat", 5, "\r", "Interlace passes (0 to 10): 2"},
      {"dotmat", 5, "10\r", "Interlace passes (0 to 10): 10"},
      {"inkjet", 2, "\r", "Print mode - 1 = colour, 2 = black only: 1"},
      {"inkjet", 3, "2", "Print mode - 1 = colour, 2 = black only: 2"},
  };
  const std::string choice = "Enter the number of the device you want to use: 21";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " keys " + c.keys);
    host = platform::ScriptedHost();
    install_ctrlc(host);
    // The choice goes on row 20 without a line end, so the cursor waits right behind it and the
    // routine itself has to move to row 21 before it asks.
    locate(20, 0);
    con_puts(choice.c_str());
    load_image(read_module_file(sample_module(c.module)));
    type(c.keys);
    EXPECT_EQ(RunInstall(c.subdrv), 1);
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_EQ(trimmed(20), choice);
    EXPECT_EQ(trimmed(21), c.shown);
    // A question asked a second time would show up here.
    EXPECT_EQ(trimmed(22), "");
    EXPECT_EQ(host.beeps(), 0);
  }
}

}  // namespace
}  // namespace install::testing
