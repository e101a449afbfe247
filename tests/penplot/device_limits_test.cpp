// The bounds of a plot's outputs, each on an output made for the test: a
// FIFO held open and never read, a pseudo-terminal whose reader stopped, a
// network printer that never reads and one whose backlog is full, NUL
// taking a module's flood, a module opening file after file; Ctrl-C during
// those waits; a printer that fails at the end.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "penplot/device/device_outputs.h"
#include "penplot/device/plot_break.h"
#include "penplot/device/port_output.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

// A watch that keeps its notes, with a timeout of a second or two.
struct Watch {
  explicit Watch(int timeout, int note = 60) {
    PortLimits limits;
    limits.timeout_seconds = timeout;
    limits.note_seconds = note;
    watch = PortWatch(limits);
    watch.on_note([this](const std::string& text) { notes.push_back(text); });
    watch.on_tick([this] { ++ticks; });
  }
  PortWatch watch;
  std::vector<std::string> notes;
  int ticks = 0;
};

bool write_all(PortOutput& out, const std::string& bytes, std::string* error) {
  return out.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}

// A listener on a free loopback port; "tcp:127.0.0.1:PORT" in *target.
int listen_loopback(int backlog, std::string* target) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, backlog) != 0) return -1;
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *target = "tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  return fd;
}

PortTarget target_of(const std::string& text) {
  PortTarget t;
  std::string error;
  EXPECT_TRUE(parse_port_target(text, &t, &error)) << error;
  return t;
}

TEST(DeviceLimits, ADeviceThatTakesNothingIsToldOfOnceAndFailsThePlotAtTheTimeout) {
  corvid_test::TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("stalled")));
  int reader = ::open(dir.file("stalled").c_str(), O_RDONLY | O_NONBLOCK);  // held, never read
  std::string listened;
  int printer = listen_loopback(4, &listened);  // accepts by itself, never reads
  ASSERT_GE(printer, 0);
  int master, slave;  // a serial plotter that stopped reading
  char line[128];
  ASSERT_EQ(openpty(&master, &slave, line, nullptr, nullptr), 0);
  struct termios before;
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  for (const std::string& where : {dir.file("stalled"), listened, std::string(line)}) {
    SCOPED_TRACE(where);
    Watch w(2, 1);
    PortOutput out(&w.watch, "COM1");
    std::string error;
    ASSERT_TRUE(out.open_device(target_of(where), true, 7, &error)) << error;
    const std::string block(64 * 1024, 'x');
    bool ok = true;
    for (int i = 0; ok && i < 1000; ++i) ok = write_all(out, block, &error);
    ASSERT_FALSE(ok) << "a stalled device took 64 MB";
    EXPECT_EQ(error, "COM1 has taken nothing for 2 s (--timeout)");
    ASSERT_EQ(w.notes.size(), 1u);
    EXPECT_EQ(w.notes[0], "COM1 has taken nothing for 1 s; the plot fails after 2 s (--timeout)");
    EXPECT_GT(w.ticks, 0);  // the progress went on while it waited
    // A module that tries again is not given the time afresh.
    EXPECT_FALSE(write_all(out, "PU;", &error));
    EXPECT_EQ(error, "COM1 has taken nothing for 2 s (--timeout)");
    EXPECT_FALSE(out.close(&error));
    EXPECT_EQ(w.notes.size(), 1u);
  }
  struct termios after;
  ASSERT_EQ(tcgetattr(slave, &after), 0);  // the line's settings put back
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  ::close(master);
  ::close(slave);
  ::close(reader);
  ::close(printer);
}

TEST(DeviceLimits, APrinterWhoseBacklogIsFullIsWaitedOnWithinTheTimeout) {
  std::string listened;
  int printer = listen_loopback(0, &listened);
  ASSERT_GE(printer, 0);
  // Connections nobody accepts fill the backlog; the kernel then drops
  // the next one's request.
  Watch w(1);
  std::vector<std::unique_ptr<PortOutput>> held;  // open, so that the backlog stays full
  std::string error;
  bool refused = false;
  for (int i = 0; i < 8 && !refused; ++i) {
    held.push_back(std::make_unique<PortOutput>(&w.watch, "LPT1"));
    refused = !held.back()->open_device(target_of(listened), false, 7, &error);
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(error, "cannot connect to 127.0.0.1:" + listened.substr(listened.rfind(':') + 1) +
                       ": LPT1 has taken nothing for 1 s (--timeout)");
  ::close(printer);
}

TEST(DeviceLimits, CtrlCEndsTheWaitOnADeviceThatTakesNothingAndASecondEndsItAtOnce) {
  corvid_test::TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("stalled")));
  int reader = ::open(dir.file("stalled").c_str(), O_RDONLY | O_NONBLOCK);
  for (int breaks : {1, 2}) {
    SCOPED_TRACE(breaks);
    Watch w(0);  // no timeout: only the user ends the wait
    PortOutput out(&w.watch, "COM1");
    std::string error;
    ASSERT_TRUE(out.open_device(target_of(dir.file("stalled")), true, 7, &error)) << error;
    const std::string block(64 * 1024, 'x');
    clear_plot_break();
    for (int i = 0; i < breaks; ++i) request_plot_break();
    bool ok = true;
    for (int i = 0; ok && i < 1000; ++i) ok = write_all(out, block, &error);
    clear_plot_break();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "stopped");
    out.abandon();
    char drain[65536];
    while (::read(reader, drain, sizeof drain) > 0) {
    }
  }
  ::close(reader);
}

TEST(DeviceLimits, AHangUpIsAStopLikeCtrlCAndTerm) {
  catch_plot_breaks();
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    clear_plot_break();
    ASSERT_EQ(raise(sig), 0);
    EXPECT_TRUE(plot_break_requested()) << sig;
  }
  clear_plot_break();
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
}

TEST(DeviceLimits, ThePlotsBytesAndOpensAreBoundedAcrossItsOutputs) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  OutputRules rules;
  rules.limits.max_bytes = 10;
  rules.limits.max_opens = 3;
  DeviceOutputs outputs(ports, 7, rules);
  uint16_t code = 0;
  const int nul = outputs.open("NUL", &code);
  const int file = outputs.open("PLOT.OUT", &code);
  ASSERT_GE(nul, 0);
  ASSERT_GE(file, 0) << outputs.problem();
  std::string error;
  EXPECT_TRUE(write_all(*outputs.handle(nul), "123456", &error)) << error;
  EXPECT_FALSE(write_all(*outputs.handle(file), "123456", &error));
  EXPECT_EQ(error, "the plot's outputs reached 10 bytes, as many as --max-bytes lets a plot send");
  EXPECT_TRUE(outputs.close(nul));
  const int third = outputs.open("nul.txt", &code);  // NUL with an extension is NUL too
  ASSERT_GE(third, 0);
  EXPECT_TRUE(outputs.close(third));
  EXPECT_LT(outputs.open("NUL", &code), 0);
  EXPECT_EQ(outputs.problem(), "it opened more than 3 outputs in one plot, as many as --max-files lets it");
  outputs.close_all(false);
  EXPECT_EQ(dir.entries(), 0);  // NUL made no file, the failed plot kept none
}

TEST(DeviceLimits, TheLimitsAreSetFromTheCommandLineWithinTheirRanges) {
  PortLimits limits;
  std::string error;
  EXPECT_TRUE(set_port_limit("timeout", "0", &limits, &error));
  EXPECT_EQ(limits.timeout_seconds, 0);
  EXPECT_TRUE(set_port_limit("max-bytes", "1000", &limits, &error));
  EXPECT_EQ(limits.max_bytes, 1000u);
  EXPECT_TRUE(set_port_limit("max-files", "2", &limits, &error));
  EXPECT_EQ(limits.max_opens, 2);
  const struct {
    const char* option;
    const char* value;
  } bad[] = {{"timeout", "-1"}, {"timeout", "86401"}, {"timeout", "5s"}, {"max-bytes", "0"},
             {"max-bytes", ""}, {"max-files", "0"},   {"max-files", "1e3"}};
  for (const auto& b : bad) {
    EXPECT_FALSE(set_port_limit(b.option, b.value, &limits, &error)) << b.option << " " << b.value;
    EXPECT_NE(error.find(std::string("--") + b.option), std::string::npos) << error;
  }
}

TEST(DeviceLimits, APrinterThatDropsTheConnectionAtTheEndHasNotTakenThePlot) {
  std::string listened;
  int printer = listen_loopback(1, &listened);
  ASSERT_GE(printer, 0);
  PortOutput out;
  std::string error;
  ASSERT_TRUE(out.open_device(target_of(listened), false, 7, &error)) << error;
  int peer = accept(printer, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(write_all(out, "IN;SP1;PD100,100;", &error));
  // Closed unread and at once: the connection is reset.
  linger reset = {1, 0};
  setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  char byte;
  while (recv(peer, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) usleep(1000);
  ::close(peer);
  EXPECT_FALSE(out.close(&error));
  EXPECT_NE(error.find("the connection did not end well"), std::string::npos) << error;
  ::close(printer);
}

}  // namespace
}  // namespace penplot
