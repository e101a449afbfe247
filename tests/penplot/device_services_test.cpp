// The services a plotting module is given, served from their table with
// registers and memory set by hand: no module, no emulator.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "drivers/runtime/registers.h"
#include "drivers/runtime/services.h"
#include "penplot/device/module_services.h"
#include "penplot/device/output_name.h"
#include "penplot/device/plot_break.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

using drivers::runtime::CARRY_FLAG;
using drivers::runtime::MemoryRegisters;
using drivers::runtime::Reg;
using drivers::runtime::Served;
using drivers::runtime::ServiceTable;

constexpr uint32_t TEXT = 0x20000;  // DS:DX = 2000:0000

class ModuleServicesTest : public ::testing::Test {
 protected:
  ModuleServicesTest() {
    services.retry_wait_ms = 0;
    add_dos_services(table, services);
    add_bios_services(table, services);
    add_plot_callbacks(table, services);
  }
  // INT n with the registers given; DS:DX at TEXT.
  Served serve(uint8_t interrupt, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    regs.set(Reg::AX, ax);
    regs.set(Reg::BX, bx);
    regs.set(Reg::CX, cx);
    regs.set(Reg::DS, TEXT >> 4);
    regs.set(Reg::DX, dx);
    regs.set(Reg::FLAGS, 0);
    return table.serve(interrupt, regs);
  }
  void put(const std::string& bytes) { ASSERT_TRUE(regs.write(TEXT, bytes.data(), bytes.size())); }
  bool carry() const { return regs.flag(CARRY_FLAG); }
  uint16_t ax() const { return regs.get(Reg::AX); }

  PortMap ports;
  DeviceOutputs outputs{ports, 7};
  ModuleMemory memory{0x1000, 0x1100};
  std::string console;
  ModuleServices services{outputs, memory, [this](std::string_view t) { console += t; }, {}, 0};
  ServiceTable table;
  MemoryRegisters regs;
};

TEST_F(ModuleServicesTest, MemoryIsHandedOutFreedAndResizedAsDosDid) {
  struct Step {
    uint16_t ah, bx, es;  // es: the block for 49h and 4Ah
    bool fails;
    uint16_t ax, bx_after;  // AX (segment or error), and BX after a failure
  };
  const Step steps[] = {
      {0x48, 0x40, 0, false, 0x1000, 0},      // the first block at the bottom
      {0x48, 0x40, 0, false, 0x1040, 0},      // the next after it
      {0x48, 0x100, 0, true, 8, 0x80},        // too much: the largest there is
      {0x4A, 0x80, 0x1000, true, 8, 0x40},    // cannot grow over its neighbour
      {0x49, 0, 0x1000, false, 0, 0},
      {0x4A, 0x30, 0x1040, false, 0, 0},      // shrinks in place
      {0x48, 0x50, 0, false, 0x1070, 0},      // first fit: the gap below is too small
      {0x49, 0, 0x1234, true, 9, 0},          // no such block
      {0x4A, 0x10, 0x1234, true, 9, 0},
  };
  for (const Step& s : steps) {
    regs.set(Reg::ES, s.es);
    ASSERT_EQ(serve(0x21, static_cast<uint16_t>(s.ah << 8), s.bx), Served::SERVED);
    EXPECT_EQ(carry(), s.fails) << std::hex << s.ah << " " << s.bx;
    if (s.fails || s.ah == 0x48) {
      EXPECT_EQ(ax(), s.ax) << std::hex << s.ah << " " << s.bx;
    }
    if (s.fails && s.ax == 8) {
      EXPECT_EQ(regs.get(Reg::BX), s.bx_after) << std::hex << s.ah;
    }
  }
}

TEST_F(ModuleServicesTest, HandlesOpenWriteTellAndCloseAFileAndADevice) {
  corvid_test::TempDir dir(true);
  std::string error;
  ASSERT_TRUE(ports.assign("LPT1=" + dir.file("printer.out"), &error));
  put(std::string("PLOT.OUT\0", 9));
  ASSERT_EQ(serve(0x21, 0x3C00), Served::SERVED);
  ASSERT_FALSE(carry());
  const uint16_t file = ax();
  EXPECT_EQ(file, FIRST_FILE_HANDLE);
  put(std::string("LPT1:\0", 6));
  ASSERT_EQ(serve(0x21, 0x3D01), Served::SERVED);
  ASSERT_FALSE(carry());
  const uint16_t printer = ax();
  EXPECT_EQ(printer, FIRST_FILE_HANDLE + 1);

  const struct {
    uint16_t handle, dx;
  } info[] = {{file, 0x0002}, {printer, 0x80C0}, {1, 0x80D3}};
  for (const auto& c : info) {
    serve(0x21, 0x4400, c.handle);
    EXPECT_FALSE(carry());
    EXPECT_EQ(regs.get(Reg::DX), c.dx) << c.handle;
  }
  EXPECT_EQ(serve(0x21, 0x4401, file), Served::UNSUPPORTED);  // setting it is not given

  put("IN;PU0,0;");
  serve(0x21, 0x4000, file, 9);
  EXPECT_FALSE(carry());
  EXPECT_EQ(ax(), 9);
  serve(0x21, 0x4000, printer, 3);
  EXPECT_EQ(outputs.bytes_sent(), 12u);
  serve(0x21, 0x3E00, file);
  EXPECT_FALSE(carry());
  serve(0x21, 0x3E00, printer);
  EXPECT_FALSE(carry());
  // Files take their names only once the whole plot went well.
  EXPECT_FALSE(dir.exists("PLOT.OUT"));
  EXPECT_FALSE(dir.exists("printer.out"));
  ASSERT_TRUE(outputs.close_all(true));
  EXPECT_EQ(dir.read("PLOT.OUT"), "IN;PU0,0;");
  EXPECT_EQ(dir.read("printer.out"), "IN;");

  // Handles 1 and 2 are the console; a handle never opened is refused.
  serve(0x21, 0x4000, 2, 3);
  EXPECT_EQ(console, "IN;");
  serve(0x21, 0x4000, file, 3);
  EXPECT_TRUE(carry());
  EXPECT_EQ(ax(), DOS_INVALID_HANDLE);
  EXPECT_EQ(outputs.problem(), "it wrote to handle 5, which it had not opened");
  serve(0x21, 0x3E00, 9);
  EXPECT_TRUE(carry());
  EXPECT_EQ(outputs.problem(), "it closed handle 9, which it had not opened");
}

TEST_F(ModuleServicesTest, OpensThatCannotServeAnOutputAreRefused) {
  corvid_test::TempDir dir(true);
  const struct {
    const char* name;
    uint16_t ax;
    uint16_t error;
    const char* problem;
  } cases[] = {
      {"PLOT.OUT", 0x3D00, DOS_ACCESS_DENIED, ""},  // read only
      {"COM2", 0x3C00, DOS_FILE_NOT_FOUND, "it opened COM2, but the device's output COM2 leads nowhere"},
      {"NO\\SUCH\\DIR\\PLOT.OUT", 0x3C00, DOS_ACCESS_DENIED, "it opened NO\\SUCH\\DIR\\PLOT.OUT cannot be written"},
      {"..\\PLOT.OUT", 0x3C00, DOS_ACCESS_DENIED, "it opened ..\\PLOT.OUT, a file outside the current folder"},
      {"/tmp/PLOT.OUT", 0x3C00, DOS_ACCESS_DENIED, "it opened /tmp/PLOT.OUT, a file outside the current folder"},
      {"C:PLOT.OUT", 0x3D01, DOS_ACCESS_DENIED, "it opened C:PLOT.OUT, a file outside the current folder"},
      // DOS's console, and names that stand for many files, are no output.
      {"CON", 0x3C00, DOS_ACCESS_DENIED, "it opened CON, the console, which penplot gives no module as an output"},
      {"con.txt", 0x3C00, DOS_ACCESS_DENIED, "it opened con.txt, the console"},
      {"*.*", 0x3C00, DOS_ACCESS_DENIED, "it opened *.*, a name with wildcards, which names no one file"},
      {"PLOT?.OUT", 0x3C00, DOS_ACCESS_DENIED, "it opened PLOT?.OUT, a name with wildcards"},
      // A FIFO or a folder in the current folder is not a file to write.
      {"LINE", 0x3C00, DOS_ACCESS_DENIED, "it opened LINE is no file in a folder for files"},
      {"SUB", 0x3C00, DOS_ACCESS_DENIED, "it opened SUB is no file in a folder for files"},
  };
  ASSERT_EQ(::mkfifo("line", 0644), 0);
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  int reader = ::open("line", O_RDONLY | O_NONBLOCK);  // read, so only the rule refuses it
  outputs.allow("NO\\SUCH\\DIR\\PLOT.OUT");  // init's name, the user's choice
  for (const auto& c : cases) {
    put(std::string(c.name) + '\0');
    serve(0x21, c.ax);
    EXPECT_TRUE(carry()) << c.name;
    EXPECT_EQ(ax(), c.error) << c.name;
    EXPECT_EQ(outputs.problem().substr(0, std::string(c.problem).size()), c.problem) << c.name;
  }
  ::close(reader);
  EXPECT_EQ(dir.entries(), 2);  // nothing made
  // A name the user may give (250 characters) opens; a longer one is
  // refused for what it is, and only one that runs out of the PC is a bad
  // access.
  const std::string long_name(250, 'A');
  put(long_name + '\0');
  ASSERT_EQ(serve(0x21, 0x3C00), Served::SERVED);
  EXPECT_FALSE(carry()) << outputs.problem();
  put(std::string(300, 'B'));
  ASSERT_EQ(serve(0x21, 0x3C00), Served::SERVED);
  EXPECT_TRUE(carry());
  EXPECT_EQ(ax(), 3);
  EXPECT_EQ(outputs.problem(), "it opened a name of more than 255 characters");
  const std::string tail(100, 'C');
  ASSERT_TRUE(regs.write(drivers::runtime::EMULATED_MEMORY - tail.size(), tail.data(), tail.size()));
  regs.set(Reg::DS, 0xF000);  // the PC's last 100 bytes, no NUL among them
  regs.set(Reg::DX, static_cast<uint16_t>(0x10000 - tail.size()));
  regs.set(Reg::AX, 0x3C00);
  EXPECT_EQ(table.serve(0x21, regs), Served::BAD_ACCESS);
  EXPECT_FALSE(dir.exists(long_name));  // replaced only at the end of a plot that went well
}

// The plot file and the configuration are refused as outputs however the
// module reaches them: by a name of its own, by a port mapped to one, by
// a name in another case or a link.
TEST(ModuleOutputs, TheFilesThePlotReadsAreNeverWritten) {
  corvid_test::TempDir dir(true);
  dir.write("chart.plt", "MA 1 1");
  dir.write("INSTALL.CNF", "config");
  ASSERT_EQ(::symlink("chart.plt", "link.plt"), 0);
  OutputRules rules;
  for (const char* read : {"chart.plt", "INSTALL.CNF"}) {
    OwnFile f;
    ASSERT_TRUE(own_file_of(read, &f)) << read;
    rules.own_files.push_back(f);
  }
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.assign("LPT1=INSTALL.CNF", &error));
  ASSERT_TRUE(ports.assign("LPT2=link.plt", &error));
  const struct {
    const char* name;
    const char* problem;
  } cases[] = {
      {"CHART.PLT", "it opened CHART.PLT, a file this plot reads; nothing written"},
      {"install.cnf", "it opened install.cnf, a file this plot reads; nothing written"},
      {"LINK.PLT", "it opened LINK.PLT, a file this plot reads; nothing written"},
      {"LPT1", "it opened LPT1 (INSTALL.CNF), a file this plot reads; nothing written"},
      {"LPT2", "it opened LPT2 (link.plt), a file this plot reads; nothing written"},
  };
  for (const auto& c : cases) {
    DeviceOutputs outputs(ports, 7, rules);
    uint16_t code = 0;
    EXPECT_LT(outputs.open(c.name, &code), 0) << c.name;
    EXPECT_EQ(outputs.problem(), c.problem);
    EXPECT_TRUE(outputs.refused_own_file()) << c.name;
    outputs.close_all(false);
  }
  EXPECT_EQ(dir.read("chart.plt"), "MA 1 1");
  EXPECT_EQ(dir.read("INSTALL.CNF"), "config");
  EXPECT_EQ(dir.entries(), 3);
  // Before the module runs, init's own output is judged the same way.
  const struct {
    const char* output;
    bool spared;
  } outputs[] = {{"Chart.Plt", false}, {"LPT1", false}, {"LPT2", false}, {"PLOT.OUT", true}, {"LPT3", true},
                 {"-", true}};
  for (const auto& o : outputs) {
    error.clear();
    EXPECT_EQ(output_spares_inputs(o.output, ports, rules.own_files, &error), o.spared) << o.output;
    if (!o.spared) {
      EXPECT_NE(error.find("is a file this plot reads; nothing written"), std::string::npos) << error;
    }
  }
}

TEST_F(ModuleServicesTest, TheConsoleTheVersionAndTheTwoRoutines) {
  serve(0x21, 0x0200, 0, 0, 'A');
  put("plotting...$ignored");
  serve(0x21, 0x0900);
  EXPECT_EQ(console, "Aplotting...");
  serve(0x21, 0x3000);
  EXPECT_EQ(ax(), 0x1E03);  // DOS 3.30

  clear_plot_break();
  serve(BREAK_INTERRUPT, 0);
  EXPECT_EQ(ax(), 0);
  // The error routine has the module try again, a few times in a row.
  for (int i = 0; i < services.retries; ++i) {
    serve(ERROR_INTERRUPT, 0);
    EXPECT_EQ(ax(), 0) << i;
  }
  serve(ERROR_INTERRUPT, 0);
  EXPECT_EQ(ax(), 1);
  request_plot_break();
  serve(BREAK_INTERRUPT, 0);
  EXPECT_EQ(ax(), 1);
  services.retries_left = services.retries;
  serve(ERROR_INTERRUPT, 0);
  EXPECT_EQ(ax(), 1);  // after a break it gives up at once
  clear_plot_break();
  EXPECT_EQ(services.break_tests, 2);
  EXPECT_EQ(services.error_calls, services.retries + 2);
}

TEST_F(ModuleServicesTest, TheBiosPortsOpenAtTheirFirstUse) {
  int master, slave;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  corvid_test::TempDir dir;
  std::string error;
  ASSERT_TRUE(ports.assign(std::string("COM1=") + name, &error));
  ASSERT_TRUE(ports.assign("LPT1=" + dir.file("lpt1"), &error));

  // 00h sets the line from AL's top three bits: 1200 baud, then the byte goes.
  serve(0x14, 0x0083, 0, 0, 0);
  EXPECT_EQ(ax(), 0x60B0);
  struct termios t;
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B1200));
  serve(0x14, 0x0100 | 'X', 0, 0, 0);
  EXPECT_EQ(regs.get(Reg::AX) >> 8, 0x60);
  serve(0x14, 0x0300, 0, 0, 0);
  EXPECT_EQ(ax(), 0x60B0);
  serve(0x14, 0x0200, 0, 0, 0);
  EXPECT_EQ(regs.get(Reg::AX) >> 8, 0x80);  // nothing comes back
  serve(0x14, 0x0100 | 'Y', 0, 0, 1);       // COM2: not mapped
  EXPECT_EQ(regs.get(Reg::AX) >> 8, 0x80);
  EXPECT_EQ(outputs.problem().substr(0, 34), "it opened COM2, but the device's o");
  serve(0x14, 0x0100, 0, 0, 7);
  EXPECT_EQ(outputs.problem(), "it drove COM8 through the BIOS, a port this PC has not got");

  serve(0x17, 0x0100, 0, 0, 0);
  EXPECT_EQ(regs.get(Reg::AX) >> 8, 0x90);
  serve(0x17, 0x0000 | 'P', 0, 0, 0);
  EXPECT_EQ(regs.get(Reg::AX) >> 8, 0x90);
  serve(0x17, 0x0200, 0, 0, 1);  // LPT2: not mapped
  EXPECT_EQ(regs.get(Reg::AX) >> 8, 0x09);

  EXPECT_TRUE(outputs.close_all(true));
  fcntl(master, F_SETFL, O_NONBLOCK);
  char buf[8] = {};
  EXPECT_EQ(::read(master, buf, sizeof buf), 1);
  EXPECT_EQ(buf[0], 'X');
  EXPECT_EQ(dir.read("lpt1"), "P");
  EXPECT_EQ(outputs.opened(), "COM1, LPT1");
  ::close(master);
  ::close(slave);
}

}  // namespace
}  // namespace penplot
