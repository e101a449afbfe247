// Plots through the sample vector modules and a probe module, read back as
// a plotter would take them: the HP-GL against the plot's own geometry,
// the routines saveadd is given, the ports, and the failures of a module
// that misbehaves.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "drivers/format/drvdata.h"
#include "drivers/runtime/machine.h"
#include "penplot/device/module_plot.h"
#include "penplot/device/plot_break.h"
#include "tests/support/hpgl_reader.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

using corvid_test::HpglPlot;
using corvid_test::HpglPoint;
using namespace drivers::runtime;

std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample module configured for sub-driver k as install leaves it: the
// installation routine run on the image (the desktop plotters' question
// answered with fibre tips), then the installation part cut off.
std::vector<uint8_t> configured(const char* module, int k) {
  std::vector<uint8_t> image = read_bytes(std::string(SAMPLE_DRIVER_MODULES) + "/" + module + ".drv");
  drivers::drvdata block(image.data());
  const uint16_t install = block.install();
  if (install == 0) return image;
  ServiceTable table;
  table.add(0x21, 0x09, Waits::NO, [](Registers&) { return Served::SERVED; });
  table.add(0x21, 0x02, Waits::NO, [](Registers&) { return Served::SERVED; });
  for (uint8_t key_fn : {0x01, 0x08})
    table.add(0x21, key_fn, Waits::NO, [](Registers& r) {
      r.set_al('1');
      return Served::SERVED;
    });
  table.add(0x10, 0x03, Waits::NO, [](Registers& r) {  // the cursor at the left
    r.set(Reg::DX, 0);
    return Served::SERVED;
  });
  Machine pc(table);
  EXPECT_TRUE(pc.load(0x1000, image.data(), image.size()));
  const uint16_t routine = drivers::get_word(image.data() + install + 2 + 4 * k);
  CallResult r = pc.call({0x1000, routine}, {}, {0x1000, 0x8000, 0x10000}, {1'000'000, 1'000'000'000});
  EXPECT_EQ(r.end, CallEnd::RETURNED) << module << " " << k;
  pc.read(0x10000, image.data(), image.size());
  image.resize(install);
  return image;
}

// Each model with the units an inch its output is in: the plotters' and
// cutters' 0.025 mm, and the plot files' units as their names say.
struct Model {
  const char* module;
  int k;
  double units;
};
const Model VECTOR_MODELS[] = {
    {"penplot", 0, 1016},  {"penplot", 1, 1016}, {"penplot", 2, 1016},  {"penplot", 3, 1016},
    {"penplot", 4, 1016},  {"penplot", 5, 1016}, {"penplot", 6, 1016},  {"penplot", 7, 1016},
    {"penplot", 8, 1016},  {"penplot", 9, 1016}, {"serplot", 0, 1016},  {"serplot", 1, 1016},
    {"serplot", 2, 1016},  {"serplot", 3, 1016}, {"plotfile", 0, 1000}, {"plotfile", 1, 1016},
    {"plotfile", 2, 2540}, {"plotfile", 3, 1016},
};
constexpr Model SPOOLER = {"plotfile", 3, 1016};

// Two polylines inside the drawing's box 1..5 x 0.5..2.5 inches.
const std::vector<std::vector<Point>> SHAPE = {{{1, 1}, {3, 1}, {3, 2.5}, {1, 1}}, {{4, 0.5}, {5, 2}}};

PlotCommands shape_commands() {
  PlotCommands c;
  for (const auto& line : SHAPE) {
    c.move(line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) c.draw(line[i].x, line[i].y);
  }
  return c;
}

struct PlotRun {
  DevicePlotEnd end;
  DevicePlotReport report;
  std::string output;
};

PlotRun plot(const std::vector<uint8_t>& image, const PlotCommands& commands, const PortMap& ports,
         const std::string& output, bool device_text = false, uint64_t instructions = ENTRY_INSTRUCTIONS) {
  DevicePlotOptions options;
  options.config_name = "TEST.CNF";
  options.input_name = "CHART.PLT";
  options.output = output;
  options.ports = &ports;
  options.device_text = device_text;
  options.retry_wait_ms = 0;
  options.entry_instructions = instructions;
  PlotRun run;
  run.end = plot_through_module(image, commands, options, &run.report);
  return run;
}

enum class PageCase { PLAIN, ROTATED, FITTED };

TEST(DeviceModule, EveryVectorModelDrawsThePlotFilesGeometryInPlotterUnits) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  for (const Model& m : VECTOR_MODELS) {
    for (PageCase setup : {PageCase::PLAIN, PageCase::ROTATED, PageCase::FITTED}) {
      SCOPED_TRACE(std::string(m.module) + " " + std::to_string(m.k) + " setup " +
                   std::to_string(static_cast<int>(setup)));
      std::vector<uint8_t> image = configured(m.module, m.k);
      drivers::drvdata block(image.data());
      if (setup == PageCase::ROTATED) block.set_flags(block.flags() | drivers::DF_ROTATE);
      if (setup == PageCase::FITTED) {
        block.set_xwid(2.0f);  // half the drawing's 4 x 2 inches
        block.set_ywid(1.0f);
      }
      PlotRun run = plot(image, shape_commands(), ports, "plot.hpg");
      ASSERT_EQ(run.end, DevicePlotEnd::SENT) << run.report.message;
      HpglPlot hp;
      std::string error;
      ASSERT_TRUE(corvid_test::read_hpgl(dir.read("plot.hpg"), &hp, &error)) << error;

      // Where each point of the plot file must land, worked out here from
      // the page's rules: turned about the page's lower right, or scaled
      // into the 2 x 1 inches less half the pen's 0.3 mm all round, filling
      // them the short way and centred the long way.
      const double inset = 0.15 / 25.4, room_x = 2 - 2 * inset, room_y = 1 - 2 * inset;
      const double s = std::min(room_x / 4, room_y / 2);
      auto expected = [&](Point p) {
        Point q = p;
        if (setup == PageCase::ROTATED) q = {block.xwid() - p.y, p.x};
        if (setup == PageCase::FITTED)
          q = {inset + (room_x - 4 * s) / 2 + s * (p.x - 1), inset + (room_y - 2 * s) / 2 + s * (p.y - 0.5)};
        return HpglPoint{q.x * m.units, q.y * m.units};
      };
      ASSERT_EQ(hp.strokes.size(), SHAPE.size());
      for (std::size_t i = 0; i < SHAPE.size(); ++i) {
        ASSERT_EQ(hp.strokes[i].points.size(), SHAPE[i].size()) << "stroke " << i;
        for (std::size_t k = 0; k < SHAPE[i].size(); ++k) {
          HpglPoint want = expected(SHAPE[i][k]), got = hp.strokes[i].points[k];
          EXPECT_LE(std::fabs(got.x - want.x), 1.0) << "stroke " << i << " point " << k;
          EXPECT_LE(std::fabs(got.y - want.y), 1.0) << "stroke " << i << " point " << k;
        }
      }
      // A plotter with pens, and every plot file, names the pen: SP1 first,
      // SP0 at the end.
      const bool pens = (block.flags() & drivers::DF_PENS) != 0 || std::string(m.module) == "plotfile";
      const bool velocity = block.minvel() != block.maxvel();
      std::vector<std::string> head = {"IN"};
      if (velocity) head.push_back("VS");
      if (pens) head.push_back("SP");
      ASSERT_GE(hp.commands.size(), head.size());
      EXPECT_EQ(std::vector<std::string>(hp.commands.begin(), hp.commands.begin() + head.size()), head);
      EXPECT_EQ(hp.velocity, velocity ? block.penvel() : -1);
      // One PU a polyline, none inside one, and the pen put away at the end.
      EXPECT_EQ(std::count(hp.commands.begin(), hp.commands.end(), "PU"), 3);
      std::vector<std::string> tail = pens ? std::vector<std::string>{"PU", "SP"} : std::vector<std::string>{"PU"};
      EXPECT_EQ(std::vector<std::string>(hp.commands.end() - tail.size(), hp.commands.end()), tail);
      EXPECT_EQ(hp.pen, 0);
      EXPECT_EQ(std::count(hp.commands.begin(), hp.commands.end(), "SP"), pens ? 2 : 0);
      const bool file = std::string(m.module) == "plotfile";
      EXPECT_EQ(hp.ends_with_newlines, file);
      EXPECT_EQ(hp.ends_with_form_feed, file && m.k == SPOOLER.k);
      EXPECT_EQ(run.report.calls[3], 4);  // line: one a stroke
      EXPECT_EQ(run.report.calls[2], 2);  // setpen(1) and setpen(0)
    }
  }
}

// penplot lays out the PC so that the module's stores never reach a page
// holding code but its own image's: the host's routines and caller, the
// stack and the data each have pages of their own.
TEST(DeviceModule, NoStoreReachesAPageOfCodeOutsideTheModule) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  for (const Model& m : {VECTOR_MODELS[0], VECTOR_MODELS[10], VECTOR_MODELS[14]}) {
    SCOPED_TRACE(m.module);
    DevicePlotOptions options;
    options.config_name = "TEST.CNF";
    options.input_name = "CHART.PLT";
    options.output = "plot.hpg";
    options.ports = &ports;
    options.count_code_page_stores = true;
    DevicePlotReport report;
    ASSERT_EQ(plot_through_module(configured(m.module, m.k), shape_commands(), options, &report),
              DevicePlotEnd::SENT)
        << report.message;
    EXPECT_EQ(report.other_code_stores, 0u);
  }
}

// The module of docs/driver_modules.md, written from the page alone: its
// strokes (a PU before each) land where the sample plotter's do.
TEST(DeviceModule, TheGuidesExampleModulePlotsLikeTheSamplePlotter) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign("COM1=example.hpg", &error));
  std::vector<uint8_t> example = read_bytes(std::string(PENPLOT_MODULE_FIXTURES) + "/guide_example.drv");
  PlotRun run = plot(example, shape_commands(), ports, "");
  ASSERT_EQ(run.end, DevicePlotEnd::SENT) << run.report.message;
  ASSERT_EQ(plot(configured("penplot", 0), shape_commands(), ports, "sample.hpg").end, DevicePlotEnd::SENT);
  HpglPlot ours, theirs;
  ASSERT_TRUE(corvid_test::read_hpgl(dir.read("example.hpg"), &theirs, &error)) << error;
  ASSERT_TRUE(corvid_test::read_hpgl(dir.read("sample.hpg"), &ours, &error)) << error;
  std::vector<HpglPoint> segments_ours, segments_theirs;
  for (const auto& s : ours.strokes)
    for (std::size_t i = 1; i < s.points.size(); ++i) {
      segments_ours.push_back(s.points[i - 1]);
      segments_ours.push_back(s.points[i]);
    }
  for (const auto& s : theirs.strokes) segments_theirs.insert(segments_theirs.end(), s.points.begin(), s.points.end());
  EXPECT_EQ(segments_theirs, segments_ours);
  EXPECT_EQ(theirs.pen, 0);
  EXPECT_FALSE(theirs.pen_down);
}

TEST(DeviceModule, TheDevicesLetteringTakesPrintableCharactersAndPenplotDrawsTheRest) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  PlotCommands commands;
  commands.text(1, 1, 0.25, 90, "A\x82");
  PlotRun run = plot(configured("plotfile", 0), commands, ports, "text.hpg", true);
  ASSERT_EQ(run.end, DevicePlotEnd::SENT) << run.report.message;
  EXPECT_EQ(run.report.chars_lettered, 1);
  EXPECT_EQ(run.report.chars_drawn, 1);
  HpglPlot hp;
  std::string error;
  ASSERT_TRUE(corvid_test::read_hpgl(dir.read("text.hpg"), &hp, &error)) << error;
  ASSERT_EQ(hp.labels.size(), 1u);
  EXPECT_EQ(hp.labels[0].text, "A");
  EXPECT_EQ(hp.labels[0].at, (HpglPoint{1000, 1000}));
  EXPECT_NEAR(hp.labels[0].run, 0, 0.001);
  EXPECT_NEAR(hp.labels[0].rise, 1, 0.001);
  EXPECT_NEAR(hp.labels[0].height, 0.25 * 2.54, 0.002);
  // The accented letter, drawn with strokes in its cell above the A.
  ASSERT_FALSE(hp.strokes.empty());
  for (const auto& s : hp.strokes)
    for (const HpglPoint& p : s.points) EXPECT_GT(p.y, 1100) << p.x << "," << p.y;
}

// A frame in pen 1, then a line in each of pens 2, 3 and 4, as corvid
// writes a chart of three sets with --pens.
PlotCommands four_pens() {
  PlotCommands c;
  c.pen(1);
  c.move(0, 0);
  c.draw(4, 0);
  for (int pen = 2; pen <= 4; ++pen) {
    c.pen(pen);
    c.move(0, pen * 0.5);
    c.draw(4, pen * 0.5 + 0.25);
  }
  return c;
}

TEST(DeviceModule, EachPenOfThePlotIsAPenOfTheDeviceCountedRoundThePensItHolds) {
  struct Case {
    const char* module;
    int k;
    int npens;
    std::vector<int> stroke_pens;  // as the plotter took them
    bool shared;                   // a note says that pens are shared
  };
  const Case cases[] = {
      {"serplot", 1, 8, {1, 2, 3, 4}, false},
      {"serplot", 0, 1, {1, 1, 1, 1}, true},
      {"penplot", 1, 2, {1, 2, 1, 2}, true},
      {"penplot", 2, 6, {1, 2, 3, 4}, false},
      {"plotfile", 0, 8, {1, 2, 3, 4}, false},  // a vector file names its pens as a plotter takes them
  };
  corvid_test::TempDir dir(true);
  PortMap ports;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.k));
    std::vector<uint8_t> image = configured(c.module, c.k);
    ASSERT_EQ(drivers::drvdata(image.data()).npens(), c.npens);
    PlotRun run = plot(image, four_pens(), ports, "pens.hpg");
    ASSERT_EQ(run.end, DevicePlotEnd::SENT) << run.report.message;
    HpglPlot hp;
    std::string error;
    ASSERT_TRUE(corvid_test::read_hpgl(dir.read("pens.hpg"), &hp, &error)) << error;
    std::vector<int> pens;
    for (const auto& s : hp.strokes) pens.push_back(s.pen);
    EXPECT_EQ(pens, c.stroke_pens);
    // setpen once a change of the device's pen, and 0 at the end.
    int changes = 1;
    for (std::size_t i = 1; i < pens.size(); ++i) changes += pens[i] != pens[i - 1];
    EXPECT_EQ(run.report.calls[2], changes + 1);
    EXPECT_EQ(std::count(hp.commands.begin(), hp.commands.end(), "SP"), changes + 1);
    EXPECT_EQ(hp.pen, 0);
    EXPECT_EQ(run.report.pens_note.empty(), !c.shared) << run.report.pens_note;
  }
  // A plot without pens is all pen 1, and tells nothing of pens.
  PlotRun plain = plot(configured("serplot", 1), shape_commands(), ports, "plain.hpg");
  ASSERT_EQ(plain.end, DevicePlotEnd::SENT) << plain.report.message;
  EXPECT_EQ(plain.report.calls[2], 2);
  EXPECT_TRUE(plain.report.pens_note.empty());
}

std::string probe_output(int reader) {
  std::string got;
  char buf[64];
  ssize_t n;
  while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
  return got;
}

std::vector<uint8_t> probe(int behaviour) {
  std::vector<uint8_t> image = read_bytes(std::string(PENPLOT_MODULE_FIXTURES) + "/probe.drv");
  drivers::drvdata(image.data()).set_nbit(behaviour);
  return image;
}

TEST(DeviceModule, TheBreakTestAndTheErrorRoutineAnswerAsTheUserAndTheDeviceSay) {
  corvid_test::TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("port")));
  int reader = ::open(dir.file("port").c_str(), O_RDONLY | O_NONBLOCK);
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign("COM1=" + dir.file("port"), &error));
  const struct {
    bool stop;
    const char* said;  // the break test's answer, then the retries it was given
    DevicePlotEnd end;
    int error_calls;
  } cases[] = {
      {false, "B0E05", DevicePlotEnd::SENT, 6},
      {true, "B1E00", DevicePlotEnd::STOPPED, 1},
  };
  for (const auto& c : cases) {
    clear_plot_break();
    if (c.stop) request_plot_break();
    PlotRun run = plot(probe(4), shape_commands(), ports, "");
    clear_plot_break();
    EXPECT_EQ(run.end, c.end) << run.report.message;
    EXPECT_EQ(probe_output(reader), c.said);
    EXPECT_EQ(run.report.break_tests, 1);
    EXPECT_EQ(run.report.error_calls, c.error_calls);
    EXPECT_EQ(run.report.calls[3], c.stop ? 0 : 4);  // a stop sends no line
    EXPECT_EQ(run.report.calls[5], 1);               // but term runs
  }
  ::close(reader);
}

TEST(DeviceModule, AModuleThatMisbehavesIsNamedWithItsEntryAndWhatItDid) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  const struct {
    int behaviour;
    const char* message;
  } cases[] = {
      {0, "the module's line did not return within 100000 instructions (a loop?) on call 1"},
      {1, "the module's line faulted: it reached memory outside the emulated PC on call 1"},
      {2, "the module's line called INT 33h function 00h, which penplot does not serve on call 1"},
      {3, "the module's line returned -1 on call 1; it wrote to handle 5, which it had not opened"},
  };
  for (const auto& c : cases) {
    PlotRun run = plot(probe(c.behaviour), shape_commands(), ports, "probe.out", false, 100000);
    EXPECT_EQ(run.end, DevicePlotEnd::FAILED) << c.behaviour;
    EXPECT_EQ(run.report.message, c.message);
    EXPECT_FALSE(dir.exists("probe.out")) << c.behaviour;  // a failed plot leaves no file behind
    EXPECT_EQ(dir.entries(), 0) << c.behaviour;
  }
}

TEST(DeviceModule, AModuleThatOpensNothingHasPlottedNothing) {
  // As a module whose entries are all placeholders.
  corvid_test::TempDir dir(true);
  PortMap ports;
  PlotRun run = plot(probe(5), shape_commands(), ports, "probe.out");
  EXPECT_EQ(run.end, DevicePlotEnd::FAILED);
  EXPECT_EQ(run.report.message,
            "the module's entries all returned success, but it opened no output: nothing was plotted");
  // One whose open failed: why it failed is told with it.
  run = plot(probe(6), shape_commands(), ports, "*.*");
  EXPECT_EQ(run.end, DevicePlotEnd::FAILED);
  EXPECT_EQ(run.report.message,
            "the module's entries all returned success, but it opened no output: nothing was plotted; it "
            "opened *.*, a name with wildcards, which names no one file");
}

TEST(DeviceModule, AnUnmappedOutputIsRefusedBeforeTheModuleRuns) {
  PortMap ports;
  PlotRun run = plot(configured("serplot", 1), shape_commands(), ports, "");
  EXPECT_EQ(run.end, DevicePlotEnd::BAD_INPUT);
  EXPECT_EQ(run.report.output, "COM1");
  EXPECT_NE(run.report.message.find("the device's output COM1 leads nowhere"), std::string::npos);
  EXPECT_EQ(run.report.calls[0], 0);  // not even saveadd
}

// A drawing large enough that the port's buffers fill and the module waits
// on the line, so that the line's settings can be seen while it is open.
PlotCommands many_strokes(int n) {
  PlotCommands c;
  for (int i = 0; i < n; ++i) {
    c.move(0.5 + (i % 80) * 0.1, 0.5 + (i / 80 % 60) * 0.1);
    c.draw(0.55 + (i % 80) * 0.1, 0.55 + (i / 80 % 60) * 0.1);
  }
  return c;
}

TEST(DeviceModule, ASerialPlotterOnAPseudoTerminalGetsItsBaudHandshakeAndTheStrokes) {
  int master, slave;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign(std::string("COM1=") + name, &error));
  std::string got;
  speed_t speed = 0;
  bool rtscts = false;
  bool done = false;
  std::thread reader([&] {
    pollfd p{master, POLLIN, 0};
    poll(&p, 1, 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    struct termios t;
    tcgetattr(slave, &t);
    speed = cfgetospeed(&t);
    rtscts = (t.c_cflag & CRTSCTS) != 0;
    char buf[4096];
    while (true) {
      pollfd q{master, POLLIN, 0};
      if (poll(&q, 1, 100) > 0) {
        ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
      } else if (done) {
        break;
      }
    }
  });
  const int strokes = 8000;
  std::vector<uint8_t> image = configured("serplot", 1);  // 8 pens, 9600 baud
  PlotRun run = plot(image, many_strokes(strokes), ports, "");
  done = true;
  reader.join();
  ASSERT_EQ(run.end, DevicePlotEnd::SENT) << run.report.message;
  EXPECT_EQ(speed, static_cast<speed_t>(B9600));
  EXPECT_TRUE(rtscts);
  EXPECT_EQ(run.report.bytes_sent, got.size());
  HpglPlot hp;
  ASSERT_TRUE(corvid_test::read_hpgl(got, &hp, &error)) << error;
  EXPECT_EQ(hp.strokes.size(), static_cast<std::size_t>(strokes));
  ::close(master);
  ::close(slave);
}

TEST(DeviceModule, ANetworkPrinterStandardOutputAndAFifoTakeThePlot) {
  corvid_test::TempDir dir;
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo")));
  int fifo = ::open(dir.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);

  const struct {
    std::string target;
    int read_from;  // -1: accept on the listener
  } cases[] = {
      {"tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), -1},
      {"-", pipe_fds[0]},
      {dir.file("fifo"), fifo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    PortMap ports;
    std::string error;
    ASSERT_TRUE(ports.assign("COM1=" + c.target, &error));
    int saved_stdout = dup(STDOUT_FILENO);
    std::fflush(stdout);
    if (c.target == "-") dup2(pipe_fds[1], STDOUT_FILENO);
    PlotRun run = plot(configured("serplot", 0), shape_commands(), ports, "");
    dup2(saved_stdout, STDOUT_FILENO);
    ::close(saved_stdout);
    ASSERT_EQ(run.end, DevicePlotEnd::SENT) << run.report.message;
    int from = c.read_from >= 0 ? c.read_from : accept(listener, nullptr, nullptr);
    std::string got;
    char buf[512];
    ssize_t n;
    while ((n = ::read(from, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    if (c.read_from < 0) ::close(from);
    HpglPlot hp;
    ASSERT_TRUE(corvid_test::read_hpgl(got, &hp, &error)) << error << ": " << got;
    EXPECT_EQ(hp.strokes.size(), SHAPE.size());
    EXPECT_EQ(run.report.bytes_sent, got.size());
  }
  ::close(listener);
  ::close(fifo);
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

}  // namespace
}  // namespace penplot
