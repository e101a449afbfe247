// What the reader refuses: all that is not a regular file, and files beyond
// the caller's bound, each at once.
#include "platform/pc/dos_file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::TempDir;
using platform::DosFileReader;

void expect_refused(const TempDir& dir, const std::string& name) {
  DosFileReader r;
  EXPECT_FALSE(r.open(dir.file(name))) << name;
  EXPECT_FALSE(r.is_open()) << name;
  EXPECT_EQ(r.get(), -1) << name;
}

// A FIFO would hold a blocking open forever, and a device never ends: a test
// that hangs here has found the fault.
TEST(DosFileReader, RefusesWhatIsNoRegularFile) {
  TempDir dir;
  dir.make_dir("dir.sav");
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo.sav")));
  ASSERT_TRUE(corvid_test::make_socket(dir.file("sock.sav")));
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero.sav").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.file("null.sav").c_str()), 0);
  ASSERT_EQ(::symlink("fifo.sav", dir.file("tofifo.sav").c_str()), 0);
  ASSERT_EQ(::symlink("dir.sav", dir.file("todir.sav").c_str()), 0);
  for (const char* name : {"dir.sav", "fifo.sav", "sock.sav", "zero.sav", "null.sav", "tofifo.sav", "todir.sav"})
    expect_refused(dir, name);
  // A FIFO with a writer on it is refused too, not read.
  int writer_side = ::open(dir.file("fifo.sav").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer_side, 0);
  ASSERT_EQ(::write(writer_side, "1,2\n", 4), 4);
  expect_refused(dir, "fifo.sav");
  ::close(writer_side);
}

TEST(DosFileReader, RefusesDeviceNodes) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "device nodes need root (mknod)";
  TempDir dir;
  ASSERT_TRUE(corvid_test::make_device(dir.file("zero.sav"), S_IFCHR, 1, 5));
  ASSERT_TRUE(corvid_test::make_device(dir.file("loop.sav"), S_IFBLK, 7, 0));
  expect_refused(dir, "zero.sav");
  expect_refused(dir, "loop.sav");
}

TEST(DosFileReader, ReadsUpToTheBoundAndRefusesAFileBeyondIt) {
  TempDir dir;
  constexpr uint64_t bound = 8u << 20;
  // Sparse: the size costs no disk.
  dir.write("big.sav", "");
  ASSERT_EQ(::truncate(dir.file("big.sav").c_str(), bound), 0);
  DosFileReader r;
  ASSERT_TRUE(r.open(dir.file("big.sav"), false, bound));
  static char block[100000];
  uint64_t total = 0;
  for (size_t n; (n = r.read(block, sizeof block)) > 0;) total += n;
  EXPECT_EQ(total, bound);
  ASSERT_TRUE(r.open(dir.file("big.sav"), true, bound));
  uint64_t bytes = 0;
  while (r.get() >= 0) ++bytes;
  EXPECT_EQ(bytes, bound) << "NULs are text like any other byte";

  EXPECT_FALSE(r.open(dir.file("big.sav"), true, bound - 1));
  ASSERT_EQ(::truncate(dir.file("big.sav").c_str(), platform::DOS_READ_MAX_DEFAULT + 1), 0);
  EXPECT_FALSE(r.open(dir.file("big.sav")));
  ASSERT_EQ(::truncate(dir.file("big.sav").c_str(), platform::DOS_READ_MAX_DEFAULT), 0);
  EXPECT_TRUE(r.open(dir.file("big.sav")));
}

TEST(DosFileReader, AFileThatGrowsIsReadOnlyUpToTheBound) {
  TempDir dir;
  dir.write("grows.dat", "0123456789");
  DosFileReader r;
  ASSERT_TRUE(r.open(dir.file("grows.dat"), false, 16));
  dir.write("grows.dat", std::string(1000, 'x'));
  char buf[2000];
  EXPECT_EQ(r.read(buf, sizeof buf), 16u);
  EXPECT_EQ(r.get(), -1);
}

}  // namespace
