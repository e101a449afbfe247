// A plot that ends early, through the sample modules: the file it would
// replace kept, and on a slow serial plotter the pen lifted after Ctrl-C.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/device/module_plot.h"
#include "penplot/device/plot_break.h"
#include "tests/support/hpgl_reader.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

using corvid_test::HpglPlot;

// A sample module as install saves it, its installation part cut off (its
// questions left at their defaults).
std::vector<uint8_t> sample_module(const char* name) {
  std::ifstream in(std::string(SAMPLE_DRIVER_MODULES) + "/" + name + ".drv", std::ios::binary);
  std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_GT(image.size(), 64u) << name;
  const uint16_t install = drivers::drvdata(image.data()).install();
  if (install != 0) image.resize(install);
  return image;
}

PlotCommands many_strokes(int n) {
  PlotCommands c;
  for (int i = 0; i < n; ++i) {
    c.move(0.5 + (i % 80) * 0.1, 0.5 + (i / 80 % 60) * 0.1);
    c.draw(0.55 + (i % 80) * 0.1, 0.55 + (i / 80 % 60) * 0.1);
  }
  return c;
}

struct PlotRun {
  DevicePlotEnd end;
  DevicePlotReport report;
};

PlotRun plot(const std::vector<uint8_t>& image, const PlotCommands& commands, const PortMap& ports,
             const std::string& output) {
  DevicePlotOptions options;
  options.config_name = "TEST.CNF";
  options.input_name = "CHART.PLT";
  options.output = output;
  options.ports = &ports;
  options.retry_wait_ms = 0;
  PlotRun run;
  run.end = plot_through_module(image, commands, options, &run.report);
  return run;
}

// A file output replaces the old file only when the whole plot went well:
// not when the user stopped it, nor when the module failed (here, on the
// plot's bound of bytes), although term closed the file both times.
TEST(DeviceStops, AStoppedOrFailedPlotLeavesTheOldFileAsItWas) {
  corvid_test::TempDir dir(true);
  dir.write("PLOT.OUT", "old");
  PortMap ports;
  const struct {
    bool stop;
    uint64_t max_bytes;
    DevicePlotEnd end;
    const char* kept;
  } cases[] = {
      {true, 1 << 20, DevicePlotEnd::STOPPED, "old"},
      {false, 100, DevicePlotEnd::FAILED, "old"},
      {false, 1 << 20, DevicePlotEnd::SENT, nullptr},
  };
  for (const auto& c : cases) {
    DevicePlotOptions options;
    options.config_name = "TEST.CNF";
    options.input_name = "CHART.PLT";
    options.output = "PLOT.OUT";
    options.ports = &ports;
    options.retry_wait_ms = 0;
    options.outputs.limits.max_bytes = c.max_bytes;
    DevicePlotReport report;
    clear_plot_break();
    if (c.stop) request_plot_break();
    EXPECT_EQ(plot_through_module(sample_module("plotfile"), many_strokes(500), options, &report), c.end)
        << report.message;
    clear_plot_break();
    EXPECT_EQ(report.calls[5], 1);  // term ran, and closed the file
    if (c.kept != nullptr) {
      EXPECT_EQ(dir.read("PLOT.OUT"), c.kept) << report.message;
    } else {
      EXPECT_NE(dir.read("PLOT.OUT").find("PD"), std::string::npos);
    }
    EXPECT_EQ(dir.entries(), 1);  // no temporary file left
  }
}

// A module that opens the plot file itself, by a name of its own: the plot
// is refused as the command line's own output would be (status 2), and
// nothing is written.
TEST(DeviceStops, AModuleOpeningThePlotFileIsRefusedWithNothingWritten) {
  corvid_test::TempDir dir(true);
  dir.write("chart.plt", "MA 1 1");
  std::vector<uint8_t> probe;
  {
    std::ifstream in(std::string(PENPLOT_MODULE_FIXTURES) + "/probe.drv", std::ios::binary);
    probe.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(probe.size(), 64u);
  drivers::drvdata(probe.data()).set_nbit(7);
  PortMap ports;
  DevicePlotOptions options;
  options.config_name = "TEST.CNF";
  options.input_name = "chart.plt";
  options.output = "probe.out";
  options.ports = &ports;
  options.retry_wait_ms = 0;
  OwnFile input;
  ASSERT_TRUE(own_file_of("chart.plt", &input));
  options.outputs.own_files.push_back(input);
  DevicePlotReport report;
  EXPECT_EQ(plot_through_module(probe, many_strokes(3), options, &report), DevicePlotEnd::BAD_INPUT);
  EXPECT_EQ(report.message, "the module opened CHART.PLT, a file this plot reads; nothing written");
  EXPECT_EQ(dir.read("chart.plt"), "MA 1 1");
  EXPECT_EQ(dir.entries(), 1);
}

// Ctrl-C in the middle of a plot on a slow serial plotter: what term
// writes to lift the pen reaches the plotter, after all the line had taken,
// and the bytes told as sent are the bytes it read.
TEST(DeviceStops, CtrlCOnASlowSerialPlotterStillLiftsThePen) {
  int master, slave;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign(std::string("COM1=") + name, &error));
  std::vector<uint8_t> image = sample_module("serplot");
  drivers::drvdata(image.data()).set_baud(4);  // 1200 baud
  struct termios before;
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  std::string got;
  speed_t speed = 0;
  std::atomic<bool> done{false};
  bool interrupted = false;
  clear_plot_break();
  catch_plot_breaks();
  std::thread plotter([&] {
    // 100 bytes at a time, slowly: the line holds the rest meanwhile. After
  // the first 2000 bytes, a real SIGINT to the process, as Ctrl-C sends.
    char buf[100];
    while (!done) {
      pollfd q{master, POLLIN, 0};
      if (poll(&q, 1, 50) <= 0) continue;
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<std::size_t>(n));
      if (got.size() >= 2000 && !interrupted) {
        struct termios t;
        tcgetattr(slave, &t);
        speed = cfgetospeed(&t);
        interrupted = true;
        ::kill(::getpid(), SIGINT);  // Ctrl-C, once
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fcntl(master, F_SETFL, O_NONBLOCK);
    ssize_t n;
    while ((n = ::read(master, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
  });
  PlotRun run = plot(image, many_strokes(8000), ports, "");
  done = true;
  plotter.join();
  clear_plot_break();
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(run.end, DevicePlotEnd::STOPPED) << run.report.message;
  EXPECT_EQ(speed, static_cast<speed_t>(B1200));
  EXPECT_EQ(run.report.calls[5], 1);  // term ran
  ASSERT_GE(got.size(), 7u);
  EXPECT_EQ(got.substr(got.size() - 7), "PU;SP0;");
  EXPECT_EQ(run.report.bytes_sent, got.size());
  HpglPlot hp;
  EXPECT_TRUE(corvid_test::read_hpgl(got, &hp, &error)) << error;  // no command cut
  EXPECT_LT(hp.strokes.size(), 8000u);
  struct termios after;
  ASSERT_EQ(tcgetattr(slave, &after), 0);  // the line left as it was found
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  ::close(master);
  ::close(slave);
}

}  // namespace
}  // namespace penplot
