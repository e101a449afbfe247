// Plots through a module that attacks the host (fixtures/modules/
// hostile.asm): each attack ends the plot with a message naming the entry,
// nothing is left behind, and the pen is put away (term's "PU;" reaches the
// device) wherever the module can still be run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/device/module_plot.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

std::vector<uint8_t> hostile(int attack) {
  std::ifstream in(std::string(PENPLOT_MODULE_FIXTURES) + "/hostile.drv", std::ios::binary);
  std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_FALSE(image.empty());
  drivers::drvdata(image.data()).set_nbit(attack);
  return image;
}

// A polyline of `strokes` strokes.
PlotCommands zigzag(int strokes) {
  PlotCommands c;
  c.move(1, 1);
  for (int i = 1; i <= strokes; ++i) c.draw(1 + 0.01 * i, i % 2 == 0 ? 1 : 2);
  return c;
}

// What reaches a FIFO the port leads to, read as it comes.
class PortReader {
 public:
  explicit PortReader(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    thread_ = std::thread([this] {
      char buf[65536];
      for (;;) {
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, 20);
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
          got_.append(buf, static_cast<std::size_t>(n));
          continue;
        }
        if (done_) return;
      }
    });
  }
  ~PortReader() { stop(); }
  // Everything the plot sent.
  const std::string& stop() {
    if (thread_.joinable()) {
      done_ = true;
      thread_.join();
      ::close(fd_);
    }
    return got_;
  }

 private:
  int fd_ = -1;
  std::atomic<bool> done_{false};
  std::thread thread_;
  std::string got_;
};

struct Attack {
  int nbit;
  const char* what;
  DevicePlotEnd end;
  const char* message;  // how the message begins
  const char* sent;     // what the device got, "" for nothing; a leading '~' for "ends with"
};

const char* const BROUGHT_DOWN =
    "the module's line brought down the emulator it ran in (an instruction the emulator cannot take, or code "
    "that outgrew its memory or time) on call 1";

TEST(HostileModule, EveryAttackEndsThePlotNamingTheEntryAndLeavesTheDeviceUsable) {
  const Attack attacks[] = {
      {0, "LOCK CMP r/m8", DevicePlotEnd::FAILED, BROUGHT_DOWN, "IN;PU;"},
      {1, "LOCK CMP r/m16", DevicePlotEnd::FAILED, BROUGHT_DOWN, "IN;PU;"},
      {2, "LOCK CMPSB", DevicePlotEnd::FAILED, BROUGHT_DOWN, "IN;PU;"},
      {3, "LOCK CMPSW", DevicePlotEnd::FAILED, BROUGHT_DOWN, "IN;PU;"},
      {4, "term rewrites itself", DevicePlotEnd::FAILED, "the module's term ", "IN;"},
      {5, "divide by zero", DevicePlotEnd::FAILED,
       "the module's line made the CPU raise exception 00h, a divide error: a division by zero, or a quotient "
       "too large on call 1",
       "IN;PU;"},
      {8, "err for ever", DevicePlotEnd::FAILED, "the module's line did not return within", "~PPPU;"},
      {9, "30,000 files", DevicePlotEnd::FAILED,
       "the module's init returned -1; it opened more than 64 outputs in one plot, as many as --max-files lets it", ""},
      {10, "64 KiB blocks for ever", DevicePlotEnd::FAILED,
       "the module's line returned -1 on call 1; it wrote more than 1048576 bytes in one call", "~PU;"},
      {11, "line rewrites itself", DevicePlotEnd::FAILED, "the module's line ", "IN;PU;"},
      {12, "a name of 300 characters", DevicePlotEnd::FAILED,
       "the module's init returned -1; it opened a name of more than 255 characters", ""},
  };
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.what);
    corvid_test::TempDir dir(true);
    ASSERT_TRUE(corvid_test::make_fifo(dir.file("port")));
    PortMap ports;
    std::string error;
    ASSERT_TRUE(ports.assign("COM1=" + dir.file("port"), &error));
    PortReader reader(dir.file("port"));
    DevicePlotOptions options;
    options.config_name = "HOSTILE.CNF";
    options.input_name = "CHART.PLT";
    options.ports = &ports;
    options.retry_wait_ms = 1;
    options.entry_instructions = 100'000;
    options.entry_host_ns = 500'000'000;
    options.term_host_ns = 2'000'000'000;
    options.max_call_bytes = 1 << 20;
    DevicePlotReport report;
    DevicePlotEnd end = plot_through_module(hostile(a.nbit), zigzag(4), options, &report);
    const std::string sent = reader.stop();
    EXPECT_EQ(end, a.end);
    EXPECT_EQ(report.message.substr(0, std::string(a.message).size()), a.message) << report.message;
    if (a.sent[0] == '~') {
      const std::string tail = a.sent + 1;
      EXPECT_GE(sent.size(), tail.size());
      EXPECT_EQ(sent.substr(sent.size() - std::min(sent.size(), tail.size())), tail);
    } else {
      EXPECT_EQ(sent, a.sent);
    }
    EXPECT_EQ(dir.entries(), 1);  // the port itself, no file the module made
    if (a.nbit == 8) {
      EXPECT_EQ(report.retry_pauses, 10);  // the error routine's pauses in one call
    }
    if (a.nbit <= 3) {
      EXPECT_TRUE(report.recovered);
    }
  }
}

// Code that rewrites itself makes the emulator grow as it runs: given all
// the time it could want, it ends on the memory its process may take.
TEST(HostileModule, CodeRewritingItselfEndsOnItsMemoryGivenTimeEnough) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign("COM1=/dev/null", &error));
  DevicePlotOptions options;
  options.config_name = "HOSTILE.CNF";
  options.input_name = "CHART.PLT";
  options.ports = &ports;
  options.term_host_ns = 3'600'000'000'000;
  DevicePlotReport report;
  EXPECT_EQ(plot_through_module(hostile(4), zigzag(4), options, &report), DevicePlotEnd::FAILED);
  EXPECT_EQ(report.message,
            "the module's term brought down the emulator it ran in (an instruction the emulator cannot take, or "
            "code that outgrew its memory or time)");
  EXPECT_EQ(dir.entries(), 0);
}

// Each line call has its own budget, however many a batch holds: 300 calls
// of 20,000 instructions each go through on a budget of 30,000 a call.
// The stack a line call gets is at least 8 KiB.
TEST(HostileModule, EachLineCallHasItsOwnBudgetAndStack) {
  corvid_test::TempDir dir(true);
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign("COM1=port.out", &error));
  for (int attack : {6, 7}) {
    SCOPED_TRACE(attack);
    DevicePlotOptions options;
    options.config_name = "HOSTILE.CNF";
    options.input_name = "CHART.PLT";
    options.ports = &ports;
    options.entry_instructions = 30'000;
    DevicePlotReport report;
    EXPECT_EQ(plot_through_module(hostile(attack), zigzag(300), options, &report), DevicePlotEnd::SENT)
        << report.message;
    EXPECT_EQ(report.calls[3], 300);
    EXPECT_EQ(dir.read("port.out"), "IN;PU;");
  }
}

}  // namespace
}  // namespace penplot
