/*
 * Exercises the path from a port assignment in text to bytes arriving at a real sink. Text is
 * parsed into a target, a map files it under a DOS device index, and an output opens that target,
 * takes bytes and is then closed or abandoned. Pseudo-terminals, a loopback socket, FIFOs and
 * temporary folders stand in for the hardware, so results are read back from the far end. What
 * reaches a regular file shows up under its name at close, whereas terminals, sockets and FIFOs
 * are written directly.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/device/output_name.h"
#include "penplot/device/port_map.h"
#include "penplot/device/port_output.h"
#include "penplot/device/serial_line.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace penplot {
namespace {

// Has no newline of its own; tests that look for newline translation append one.
const std::string HP = "IN;SP1;PU0,0;PD100,100;";

// A failed write is recorded with its error text but does not stop the calling test, so later
// checks still run.
bool send(PortOutput& out, const std::string& bytes) {
  std::string error;
  bool ok = out.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

// Reads until end of file or an error. On a descriptor that blocks it returns only once the
// writing side has closed; with O_NONBLOCK it returns as soon as nothing is waiting.
std::string read_available(int fd) {
  std::string got;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
  return got;
}

// A parse failure is recorded against the test, yet a target is still returned.
PortTarget target_of_text(const std::string& text) {
  PortTarget t;
  std::string error;
  EXPECT_TRUE(parse_port_target(text, &t, &error)) << error;
  return t;
}

TEST(DevicePorts, AssignmentsNameADeviceAndATarget) {
  struct Case {
    const char* text;
    int index;
    TargetKind kind;
    const char* path_or_host;
    const char* port;
    FlowControl flow;
  };
  // Indexes run LPT1 to LPT3 as 0 to 2, PRN 3, COM1 to COM4 as 4 to 7, AUX 8. Case, outer spaces
  // and a colon after the device name do not matter. A comma splits off a flow word only if one
  // follows it: "plot,1.prn" stays whole as a path. With no flow word the result is HARDWARE, and
  // the brackets around an IPv6 host are dropped.
  const Case good[] = {
      {"COM1=/dev/ttyUSB0", 4, TargetKind::PATH, "/dev/ttyUSB0", "", FlowControl::HARDWARE},
      {"com2=/dev/ttyS1,xonxoff", 5, TargetKind::PATH, "/dev/ttyS1", "", FlowControl::XONXOFF},
      {" COM4 = /dev/ttyS3,NONE ", 7, TargetKind::PATH, "/dev/ttyS3", "", FlowControl::NONE},
      {"LPT1:=-", 0, TargetKind::STDOUT, "", "", FlowControl::HARDWARE},
      {"LPT3=plot,1.prn", 2, TargetKind::PATH, "plot,1.prn", "", FlowControl::HARDWARE},
      {"AUX=tcp:printer.local:9100", 8, TargetKind::TCP, "printer.local", "9100", FlowControl::HARDWARE},
      {"PRN=tcp:[::1]:9100", 3, TargetKind::TCP, "::1", "9100", FlowControl::HARDWARE},
  };
  for (const Case& c : good) {
    PortMap ports;
    std::string error;
    ASSERT_TRUE(ports.assign(c.text, &error)) << c.text << ": " << error;
    const PortTarget* t = ports.find(c.index);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->kind, c.kind) << c.text;
    // A TCP target carries its address in host, the others in path; for standard output the path
    // is empty.
    EXPECT_EQ(c.kind == TargetKind::TCP ? t->host : t->path, c.path_or_host) << c.text;
    EXPECT_EQ(t->port, c.port) << c.text;
    EXPECT_EQ(t->flow, c.flow) << c.text;
  }
  // Messages are compared whole, so a change of wording breaks these cases. "COM1=,xonxoff" counts
  // as empty because the flow word is taken off before the target is judged.
  const struct {
    const char* text;
    const char* why;
  } bad[] = {
      {"COM5=/dev/ttyS4", "'COM5' is none of LPT1 to LPT3, PRN, COM1 to COM4 and AUX"},
      {"/dev/ttyS0", "'/dev/ttyS0' wants NAME=TARGET"},
      {"COM1=", "an empty target"},
      {"COM1=,xonxoff", "an empty target"},
      {"LPT1=tcp:printer", "'tcp:printer' wants tcp:HOST:PORT"},
      {"LPT1=tcp::9100", "'tcp::9100' wants tcp:HOST:PORT"},
      {"LPT1=tcp:printer:", "'tcp:printer:' wants tcp:HOST:PORT"},
  };
  for (const auto& c : bad) {
    PortMap ports;
    std::string error;
    EXPECT_FALSE(ports.assign(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.why) << c.text;
  }
}

TEST(DevicePorts, PrnAndAuxFallBackToLpt1AndCom1UnlessMappedThemselves) {
  PortMap ports;
  std::string error;
  // With nothing mapped there is no fallback either, so the lookup gives null.
  EXPECT_EQ(ports.find(dos_device_index("PRN")), nullptr);
  ASSERT_TRUE(ports.assign("LPT1=/dev/usb/lp0", &error));
  ASSERT_TRUE(ports.assign("COM1=/dev/ttyUSB0", &error));
  EXPECT_EQ(ports.find(dos_device_index("prn"))->path, "/dev/usb/lp0");
  EXPECT_EQ(ports.find(dos_device_index("AUX:"))->path, "/dev/ttyUSB0");
  // An AUX mapping of its own takes over from the fallback and leaves COM1 as it was.
  ASSERT_TRUE(ports.assign("AUX=/dev/ttyS0", &error));
  EXPECT_EQ(ports.find(dos_device_index("AUX"))->path, "/dev/ttyS0");
  EXPECT_EQ(ports.find(dos_device_index("COM1"))->path, "/dev/ttyUSB0");
  EXPECT_EQ(ports.find(dos_device_index("COM2")), nullptr);
  // -1 means no device. An extension makes the name an ordinary one, even when its stem is a
  // device: COM1.TXT is not COM1.
  EXPECT_EQ(dos_device_index("PLOT.OUT"), -1);
  EXPECT_EQ(dos_device_index("COM1.TXT"), -1);
}

TEST(DevicePorts, ThePortsFileIsReadFromTheConfigFolderAndTheCommandLineWins) {
  corvid_test::TempDir dir;
  // The value is copied before setenv, which may invalidate the pointer from getenv; afterwards
  // the pointer serves just to tell "was unset" from "was set".
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old_xdg != nullptr ? old_xdg : "";
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(ports_file_path(), dir.file("penplot/ports"));
  dir.make_dir("penplot");
  // Mixes a comment, CRLF and LF endings, a blank line and spaces around the name and the equals
  // sign, none of which may end up in the targets.
  dir.write("penplot/ports", "# my plotter\r\n\nCOM1=/dev/ttyUSB0,xonxoff\r\n  LPT1 = tcp:10.0.0.9:9100\n");
  PortMap ports;
  std::string error;
  ASSERT_TRUE(ports.read_file(ports_file_path(), &error)) << error;
  EXPECT_EQ(ports.find(4)->path, "/dev/ttyUSB0");
  EXPECT_EQ(ports.find(4)->flow, FlowControl::XONXOFF);
  EXPECT_EQ(ports.find(0)->host, "10.0.0.9");
  // A later assignment replaces an earlier one for the same device, so precedence comes from
  // order: the file has to be read before command-line options are applied.
  ASSERT_TRUE(ports.assign("COM1=-", &error));
  EXPECT_EQ(ports.find(4)->kind, TargetKind::STDOUT);

  dir.write("penplot/ports", "COM1=/dev/ttyS0\n\nCOM9=/dev/ttyS8\n");
  EXPECT_FALSE(ports.read_file(ports_file_path(), &error));
  EXPECT_EQ(error, ports_file_path() + ":3: 'COM9' is none of LPT1 to LPT3, PRN, COM1 to COM4 and AUX");
  // A ports file that does not exist is no error.
  EXPECT_TRUE(ports.read_file(dir.file("missing"), &error));

  // A relative XDG_CONFIG_HOME is passed over in favour of .config under HOME.
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(ports_file_path(), "/home/someone/.config/penplot/ports");
  if (old_xdg != nullptr) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

TEST(DevicePorts, InitIsToldTheConfiguredOutput) {
  std::vector<uint8_t> image(drivers::DRVDATA_SIZE, 0);
  drivers::drvdata block(image.data());
  // A first byte of 0 to 5 is a code: 0 is LPT1, 2 is LPT3, 3 is COM1, 4 is COM2, and 5 asks for a
  // file named after the input. For 5 the extension becomes .OUT, the dot in "charts.d/sales"
  // belongs to the folder and is kept, and input "-" gives PENPLOT.OUT. Other text is itself the
  // name. A chosen name beats the block: code 3 with LPT2 chosen gives LPT2. A null name stands
  // for the 80 X's.
  const struct {
    std::string device;
    const char* input;
    const char* chosen;
    const char* name;
  } cases[] = {
      {std::string(1, '\0'), "CHART.PLT", "", "LPT1"},
      {std::string(1, '\2'), "CHART.PLT", "", "LPT3"},
      {std::string(1, '\3'), "CHART.PLT", "", "COM1"},
      {std::string(1, '\4'), "CHART.PLT", "", "COM2"},
      {std::string(1, '\5'), "charts/sales.plt", "", "charts/sales.OUT"},
      {std::string(1, '\5'), "charts.d/sales", "", "charts.d/sales.OUT"},
      {std::string(1, '\5'), "-", "", "PENPLOT.OUT"},
      {"PLOTS\\CHART.HPG", "CHART.PLT", "", "PLOTS\\CHART.HPG"},
      {std::string(80, 'X'), "CHART.PLT", "", nullptr},
      {std::string(1, '\3'), "CHART.PLT", "LPT2", "LPT2"},
  };
  for (const auto& c : cases) {
    // Cleared each round, since a shorter name would otherwise be followed by the tail of the one
    // before, such as the 80 X's.
    std::memset(block.device(), 0, drivers::DEVICE_LEN);
    std::memcpy(block.device(), c.device.data(), c.device.size());
    const std::string expected = c.name != nullptr ? c.name : std::string(80, 'X');
    EXPECT_EQ(init_output_name(block, c.input, c.chosen), expected) << c.device;
  }
}

// A plain file name needs no mapping, while a device does; the message gives com1 in its
// upper-case form.
TEST(DevicePorts, AnUnmappedDeviceIsRefusedNamingItAndTheOption) {
  PortMap ports;
  std::string error;
  EXPECT_TRUE(output_is_mapped("PLOT.OUT", ports, &error));
  EXPECT_FALSE(output_is_mapped("com1", ports, &error));
  EXPECT_NE(error.find("the device's output COM1 leads nowhere on this computer; map it with --port COM1=TARGET"),
            std::string::npos)
      << error;
  ASSERT_TRUE(ports.assign("COM1=-", &error));
  EXPECT_TRUE(output_is_mapped("COM1", ports, &error));
}

TEST(DevicePorts, ASerialLineIsSetToTheBlocksBaudWithEightBitsNoParityOneStop) {
  // Baud indexes pair with speeds, for instance 0 with 110, 4 with 1200 and 7 with 9600. The rows
  // with no flow word expect RTS/CTS, the default.
  const struct {
    const char* target;
    int baud_index;
    speed_t speed;
    bool rtscts, xon;
  } cases[] = {
      {",rtscts", 7, B9600, true, false},
      {"", 0, B110, true, false},
      {",xonxoff", 4, B1200, false, true},
      {",none", 5, B2400, false, false},
      {"", 8, B19200, true, false},
  };
  for (const auto& c : cases) {
    // The slave end plays the serial line and the master the plotter. The test keeps its own slave
    // descriptor open so it can inspect the settings both while the output is open and after it
    // closes.
    int master, slave;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    struct termios before;
    tcgetattr(slave, &before);
    PortMap ports;
    std::string error;
    ASSERT_TRUE(ports.assign(std::string("COM1=") + name + c.target, &error)) << error;
    PortOutput out;
    ASSERT_TRUE(out.open_device(*ports.find(4), true, c.baud_index, &error)) << error;
    EXPECT_EQ(out.line_baud(), baud_of_index(c.baud_index));
    struct termios t;
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud_index;
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts) << c.target;
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xon) << c.target;
    EXPECT_EQ(t.c_oflag & OPOST, 0u);  // bytes go out as the module wrote them
    // The newline would reach the master as CR LF if the terminal's usual output processing were
    // still on.
    send(out, HP + "\n");
    ASSERT_TRUE(out.close(&error)) << error;
    // The slave is still open here, so a blocking read would wait for more instead of ending.
    fcntl(master, F_SETFL, O_NONBLOCK);
    EXPECT_EQ(read_available(master), HP + "\n");
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), cfgetospeed(&before));  // the line is left as it was found
    EXPECT_EQ(t.c_lflag, before.c_lflag);
    ::close(master);
    ::close(slave);
  }
  PortOutput out;
  int master, slave;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  PortTarget t;
  std::string error;
  ASSERT_TRUE(parse_port_target(name, &t, &error));
  // Index 9 is one past the highest speed used above; the open fails rather than falling back to
  // another speed.
  EXPECT_FALSE(out.open_device(t, true, 9, &error));
  EXPECT_NE(error.find("cannot be set to baud index 9"), std::string::npos) << error;
  ::close(master);
  ::close(slave);
}

TEST(DevicePorts, ANetworkPrinterTakesTheBytesOnItsRawPort) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  // No port was set before bind, so the kernel picked a free one; it has to be read back before
  // the target text can be built.
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  PortTarget t;
  std::string error;
  ASSERT_TRUE(parse_port_target("tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), &t, &error));
  PortOutput out;
  ASSERT_TRUE(out.open_device(t, false, 7, &error)) << error;
  send(out, HP);
  ASSERT_TRUE(out.close(&error));
  EXPECT_EQ(out.bytes_sent(), HP.size());
  // Accepting this late works in a single thread: the kernel completes the connection from the
  // listen queue and holds the bytes, even after the sender has closed.
  int peer = accept(listener, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  EXPECT_EQ(read_available(peer), HP);
  ::close(peer);
  ::close(listener);

  // The listener must be closed before this second attempt, which uses the same port and expects a
  // refusal.
  ASSERT_TRUE(parse_port_target("tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), &t, &error));
  EXPECT_FALSE(out.open_device(t, false, 7, &error));  // nobody listens any more
  EXPECT_NE(error.find("cannot connect to 127.0.0.1:"), std::string::npos) << error;
}

TEST(DevicePorts, AFifoIsWrittenInPlaceAndOneNobodyReadsIsRefused) {
  corvid_test::TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("plotter")));
  PortTarget t;
  std::string error;
  ASSERT_TRUE(parse_port_target(dir.file("plotter"), &t, &error));
  PortOutput out;
  EXPECT_FALSE(out.open_device(t, false, 7, &error));
  EXPECT_EQ(error, dir.file("plotter") + ": nobody reads the FIFO");
  // O_NONBLOCK lets the reading end open at once; without it the call would wait for a writer that
  // this same thread has yet to open.
  int reader = ::open(dir.file("plotter").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(out.open_device(t, true, 7, &error)) << error;  // not a terminal: no line to set
  EXPECT_EQ(out.line_baud(), 0);
  send(out, HP);
  ASSERT_TRUE(out.close(&error));
  EXPECT_EQ(read_available(reader), HP);
  ::close(reader);
}

// A port's target is held to the rule for links in shared folders too: a
// link another user planted there, to a FIFO they read or to a device, is
// not followed.
TEST(DevicePorts, ALinkPlantedInASharedFolderIsNoTarget) {
  // Giving the link to another owner takes privileges, so without root the test is skipped, not
  // failed.
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "a link of another user needs root (lchown)";
  corvid_test::TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("theirs")));
  // With a reader present, a refusal cannot be blamed on a FIFO nobody reads.
  int reader = ::open(dir.file("theirs").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_EQ(::mkdir(dir.file("shared").c_str(), 0755), 0);
  // mkdir's mode is cut by the umask, so chmod sets it exactly: writable by everyone with the
  // sticky bit, like /tmp.
  ASSERT_EQ(::chmod(dir.file("shared").c_str(), 01777), 0);
  for (const std::string& to : {dir.file("theirs"), std::string("/dev/null")}) {
    SCOPED_TRACE(to);
    const std::string link = dir.file("shared/plotter");
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);
    // lchown changes the link itself; chown would follow it and change the owner of the FIFO or of
    // /dev/null.
    ASSERT_EQ(::lchown(link.c_str(), 65533, 65533), 0);
    PortOutput out;
    std::string error;
    EXPECT_FALSE(out.open_device(target_of_text(link), true, 7, &error));
    EXPECT_EQ(error, link + ": a link another user put in a shared folder, not followed");
  }
  ::close(reader);
}

TEST(DevicePorts, ARegularFileIsReplacedOnlyWhenThePlotEndsWell) {
  // The second half opens CHART.OUT by bare name and finds it in this folder, so it relies on the
  // folder being the current one.
  corvid_test::TempDir dir(true);
  dir.write("plot.hpg", "old");
  PortTarget t;
  std::string error;
  ASSERT_TRUE(parse_port_target(dir.file("plot.hpg"), &t, &error));
  PortOutput out;
  ASSERT_TRUE(out.open_device(t, false, 7, &error)) << error;
  send(out, HP);
  EXPECT_EQ(dir.read("plot.hpg"), "old");
  out.abandon();
  EXPECT_EQ(dir.read("plot.hpg"), "old");
  // One entry means the abandoned plot left no temporary file beside the old one.
  EXPECT_EQ(dir.entries(), 1);
  // The same object opens again after abandon, and this time close puts the new bytes in place.
  ASSERT_TRUE(out.open_device(t, false, 7, &error));
  send(out, HP + "\n");
  ASSERT_TRUE(out.close(&error));
  EXPECT_EQ(dir.read("plot.hpg"), HP + "\n");  // binary: no CR added

  // A name the module gives itself is a DOS name in the current folder.
  dir.write("chart.out", "old");
  // The upper-case name finds the existing chart.out and replaces its contents.
  ASSERT_TRUE(out.open_file("CHART.OUT", &error)) << error;
  send(out, HP);
  ASSERT_TRUE(out.close(&error));
  EXPECT_EQ(dir.read("chart.out"), HP);
  // Backslashes separate folders, so the missing folder makes the open fail; the message repeats
  // the name as the module spelled it.
  EXPECT_FALSE(out.open_file("missing\\dir\\PLOT.OUT", &error));
  EXPECT_EQ(error, "missing\\dir\\PLOT.OUT cannot be written: No such file or directory");
}

}  // namespace
}  // namespace penplot
