// corvid killed with SIGKILL at random moments while Save and Plot write the
// largest chart, over and over: the file on disk is always the whole old
// one or the whole new one, never a part or a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "bench/corvid/largest_xy_chart.h"
#include "corvid/commands/plot_command.h"
#include "corvid/commands/save_command.h"
#include "tests/support/headless_driver.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::Headless;
using corvid_test::TempDir;

// Two versions of the chart, told apart by their title.
void fill_version(corvid::ChartState& state, int version) {
  bench_charts::fill_largest_chart(state);
  corvid::copy_text(state.settings.graph_title, sizeof state.settings.graph_title,
                    version == 0 ? "Version zero" : "Version one");
}

// Save and Plot of a version to big.SAV and big.PLT; false if either
// command did not end as it does on success.
bool save_and_plot(int version) {
  Headless h;  // the program's start state, then the chart
  corvid::ChartState& state = h.state;
  fill_version(state, version);
  h.keys("big\rbig\r");
  return h.run(corvid::save_command) == Headless::Ended::Quit &&
         h.run(corvid::plot_command) == Headless::Ended::Quit;
}

TEST(KilledWrites, TheFileIsAlwaysTheWholeOldOrTheWholeNewOne) {
  TempDir dir(true);
  std::string sav[2], plt[2];
  for (int v : {1, 0}) {
    ASSERT_TRUE(save_and_plot(v));
    sav[v] = dir.read("big.SAV");
    plt[v] = dir.read("big.PLT");
  }
  ASSERT_NE(sav[0], sav[1]);
  ASSERT_NE(plt[0], plt[1]);

  // The kills are spread over a few rounds of both commands.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(save_and_plot(i % 2));
  auto round = (std::chrono::steady_clock::now() - start) / 4;

  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<long long> moment(0, 3 * std::chrono::duration_cast<std::chrono::microseconds>(round).count());
  int new_seen = 0;
  for (int kill = 0; kill < 60; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int v = 1;; v = 1 - v)
        if (!save_and_plot(v)) ::_exit(3);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

    std::string s = dir.read("big.SAV"), p = dir.read("big.PLT");
    EXPECT_TRUE(s == sav[0] || s == sav[1]) << "kill " << kill << ": a save file of " << s.size() << " bytes";
    EXPECT_TRUE(p == plt[0] || p == plt[1]) << "kill " << kill << ": a plot file of " << p.size() << " bytes";
    new_seen += s == sav[1];
  }
  std::printf("%d kills over rounds of %lld us; version one on disk after %d\n", 60,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(round).count()), new_seen);
}

}  // namespace
