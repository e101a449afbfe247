// The chart table is where the type menu, the main screen, the command line
// and the save file find the chart types: a row each, reached by its code.
#include "corvid/charts/chart_types.h"

#include <gtest/gtest.h>

#include <string>

#include "corvid/charts/category_chart.h"
#include "corvid/cli/command_line.h"
#include "corvid/data/save_file.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/dos_files.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid::ChartState;
using corvid::GRAPH_TYPE_COUNT;

// A save file of the default state with the graph type set to code, read
// back: whether the reader takes the code.
bool save_file_takes(int16_t code) {
  corvid_test::TempDir dir;
  ChartState state;
  state.settings.graph_type = code;
  platform::DosFileWriter file;
  EXPECT_TRUE(file.open(dir.file("t.sav")));
  corvid::write_save_file(file, state);
  EXPECT_TRUE(file.commit());
  ChartState back;
  return corvid::restore_save_file(dir.file("t.sav"), back) ==
             corvid::SaveFileRestore::Restored &&
         back.settings.graph_type == code;
}

TEST(ChartTypes, EveryRowIsReachedWhereverTypesAreNamed) {
  for (int16_t code = 0; code < GRAPH_TYPE_COUNT; ++code) {
    const corvid::ChartType* type = corvid::find_chart_type(code);
    ASSERT_NE(type, nullptr) << code;
    EXPECT_STREQ(corvid::type_menu[code].label, type->label);
    EXPECT_STREQ(corvid::type_menu[code].help, type->help);
    corvid::CommandLine line = corvid::parse_command_line({"--csv", "m.csv", "--type", type->cli_name});
    EXPECT_EQ(line.graph_type, code) << type->cli_name;
    EXPECT_TRUE(save_file_takes(code)) << code;
  }
  // Past the last row there is no type: no chart, no label, no save file.
  EXPECT_EQ(corvid::find_chart_type(GRAPH_TYPE_COUNT), nullptr);
  EXPECT_EQ(corvid::find_chart_type(-1), nullptr);
  EXPECT_FALSE(save_file_takes(GRAPH_TYPE_COUNT));
  EXPECT_STREQ(corvid::type_menu[GRAPH_TYPE_COUNT].label, "Quit");
}

// Every row draws; a chart by category is drawn around its marks, any other
// by its own function.
TEST(ChartTypes, EveryRowHasWhatDrawsIt) {
  for (const corvid::ChartType& t : corvid::chart_types) {
    EXPECT_NE(t.draw, nullptr) << t.cli_name;
    EXPECT_EQ(t.marks != nullptr, t.by_category) << t.cli_name;
    if (t.by_category) {
      EXPECT_EQ(t.draw, corvid::draw_category_chart) << t.cli_name;
    }
  }
}

// The manual page's paragraph of --type names every row's name, as its
// reader sees it (".BR bar ," or ".B line").
TEST(ChartTypes, TheManualPageNamesEveryType) {
  const std::string page = corvid_test::read_fixture("../corvid/corvid.1");
  const size_t start = page.find(".BI \\-\\-type ");
  ASSERT_NE(start, std::string::npos);
  const std::string paragraph = page.substr(start, page.find(".TP", start) - start);
  for (const corvid::ChartType& t : corvid::chart_types) {
    const std::string name = t.cli_name;
    EXPECT_TRUE(paragraph.find(".BR " + name + " ") != std::string::npos ||
                paragraph.find(".B " + name + "\n") != std::string::npos ||
                paragraph.find(".BR " + name + " .") != std::string::npos)
        << name << " is missing from the manual page's --type";
  }
}

}  // namespace
