// Where a write lands: through the temporary file for regular files, in
// place for devices and FIFOs, nowhere for what cannot take a file; links
// followed; owners kept; the one temporary name per target reused.
#include "platform/pc/dos_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::kind_of;
using corvid_test::TempDir;
using platform::DosFileWriter;

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

struct Target {
  const char* name;
  bool opens;
  bool commits;
  mode_t kind;  // what the name still is afterwards
};

// Writes a few lines to the name and checks the outcome, that the name is
// what it was, and that nothing was left beside it.
void check_target(const TempDir& dir, const Target& t) {
  int before = dir.entries();
  DosFileWriter w;
  ASSERT_EQ(w.open(dir.file(t.name)), t.opens) << t.name;
  if (t.opens) {
    w.write("one\ntwo\n");
    EXPECT_EQ(w.commit(), t.commits) << t.name;
  }
  EXPECT_EQ(kind_of(dir.file(t.name)), t.kind) << t.name;
  EXPECT_EQ(dir.entries(), before) << t.name << ": nothing is left beside it";
}

TEST(DosFileWriter, WhatIsNoRegularFileIsWrittenInPlaceOrRefused) {
  TempDir dir;
  dir.make_dir("dir.sav");
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("fifo.sav")));
  ASSERT_TRUE(corvid_test::make_socket(dir.file("sock.sav")));
  ASSERT_EQ(::symlink("/dev/null", dir.file("null.sav").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/full", dir.file("full.sav").c_str()), 0);
  ASSERT_EQ(::symlink("fifo.sav", dir.file("tofifo.sav").c_str()), 0);
  ASSERT_EQ(::symlink("dir.sav", dir.file("todir.sav").c_str()), 0);
  ASSERT_EQ(::symlink("loop2.sav", dir.file("loop1.sav").c_str()), 0);
  ASSERT_EQ(::symlink("loop1.sav", dir.file("loop2.sav").c_str()), 0);
  const Target targets[] = {
      {"dir.sav", false, false, S_IFDIR},
      {"todir.sav", false, false, S_IFLNK},
      {"sock.sav", false, false, S_IFSOCK},
      // nobody reads it: "Can't open", at once
      {"fifo.sav", false, false, S_IFIFO},
      {"tofifo.sav", false, false, S_IFLNK},
      {"null.sav", true, true, S_IFLNK},
      // the device's own refusal is a failed write
      {"full.sav", true, false, S_IFLNK},
      {"loop1.sav", false, false, S_IFLNK},
  };
  for (const Target& t : targets) check_target(dir, t);
  struct stat st;
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(DosFileWriter, DeviceNodesAreWrittenInPlaceBlockDevicesRefused) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "device nodes need root (mknod)";
  TempDir dir;
  ASSERT_TRUE(corvid_test::make_device(dir.file("null.sav"), S_IFCHR, 1, 3));
  ASSERT_TRUE(corvid_test::make_device(dir.file("full.sav"), S_IFCHR, 1, 7));
  ASSERT_TRUE(corvid_test::make_device(dir.file("loop.sav"), S_IFBLK, 7, 0));
  const Target targets[] = {
      {"null.sav", true, true, S_IFCHR},
      {"full.sav", true, false, S_IFCHR},
      {"loop.sav", false, false, S_IFBLK},
  };
  for (const Target& t : targets) check_target(dir, t);
}

TEST(DosFileWriter, AFifoWithAReaderGetsEveryByte) {
  TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("out.plt")));
  int reader = ::open(dir.file("out.plt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("out.plt")));
  ::fcntl(reader, F_SETFL, 0);
  std::string got;
  std::thread drain([&] {
    char buf[4096];
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  });
  // More than a pipe holds: the writer waits for its reader.
  std::string line(99, 'p');
  line += '\n';
  for (int i = 0; i < 3000; ++i) w.write(line);
  EXPECT_TRUE(w.commit());
  drain.join();
  ::close(reader);
  EXPECT_EQ(got.size(), 3000u * 101);
  EXPECT_EQ(got.substr(0, 101), std::string(99, 'p') + "\r\n");
  EXPECT_EQ(kind_of(dir.file("out.plt")), static_cast<mode_t>(S_IFIFO));
}

TEST(DosFileWriter, AReaderThatGoesAwayFailsTheWriteNotTheProgram) {
  TempDir dir;
  ASSERT_TRUE(corvid_test::make_fifo(dir.file("out.plt")));
  int reader = ::open(dir.file("out.plt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("out.plt")));
  ::close(reader);
  w.write(std::string(200000, 'x'));
  EXPECT_FALSE(w.commit());
  sigset_t pending;
  ASSERT_EQ(::sigpending(&pending), 0);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "no SIGPIPE is left to end the program later";
  sigset_t mask;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE)) << "the signal mask is as it was";
}

TEST(DosFileWriter, LinksAreFollowedToTheFileTheyLeadTo) {
  TempDir dir;
  dir.make_dir("sub");
  dir.write("sub/real.sav", "old");
  const struct {
    const char* link;
    const char* to;
    const char* written;  // the file that gets the bytes
  } cases[] = {
      {"a.sav", "sub/real.sav", "sub/real.sav"},
      {"b.sav", "a.sav", "sub/real.sav"},  // a chain
      {"sub/c.sav", "../a.sav", "sub/real.sav"},  // relative to the link's directory
      {"dangling.sav", "sub/new.sav", "sub/new.sav"},  // created, the link stays a link
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::symlink(c.to, dir.file(c.link).c_str()), 0) << c.link;
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file(c.link))) << c.link;
    w.write(c.link);
    ASSERT_TRUE(w.commit()) << c.link;
    EXPECT_TRUE(same_file(w.path(), dir.file(c.written))) << c.link << " wrote " << w.path();
    EXPECT_EQ(dir.read(c.written), c.link);
    EXPECT_EQ(kind_of(dir.file(c.link)), static_cast<mode_t>(S_IFLNK)) << c.link;
  }
  EXPECT_EQ(dir.entries(), 4) << "sub and three links, no temporary file";
}

TEST(DosFileWriter, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "files of another owner need root (chown)";
  TempDir dir;
  dir.write("theirs.sav", "old");
  ASSERT_EQ(::chown(dir.file("theirs.sav").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(dir.file("theirs.sav").c_str(), 0604), 0);
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("theirs.sav")));
  w.write("new");
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(dir.read("theirs.sav"), "new");
  struct stat st;
  ASSERT_EQ(::stat(dir.file("theirs.sav").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// A user who may write another user's file but not give it away leaves it
// as it is rather than make it their own.
TEST(DosFileWriter, AFileWhoseOwnerCannotBeKeptIsNotReplaced) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "a second user needs root (setuid)";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  dir.write("roots.sav", "old");
  ASSERT_EQ(::chmod(dir.file("roots.sav").c_str(), 0666), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    DosFileWriter w;
    bool opened = w.open(dir.file("roots.sav"));
    ::_exit(opened ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it was taken; 2: no second user";
  struct stat st;
  ASSERT_EQ(::stat(dir.file("roots.sav").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(dir.read("roots.sav"), "old");
  EXPECT_EQ(dir.entries(), 1);
}

TEST(DosFileWriter, TheTemporaryNameIsFixedPerTarget) {
  TempDir dir;
  EXPECT_EQ(platform::dos_temp_path_for(dir.file("state.SAV")), dir.file(".~state.SAV.tmp"));
  EXPECT_EQ(platform::dos_temp_path_for("state.SAV"), ".~state.SAV.tmp");
  // No room around a name at the host's limit: a fixed hash of it instead.
  std::string longest(255, 'n');
  std::string temp = platform::dos_temp_path_for(dir.file(longest));
  EXPECT_EQ(temp, platform::dos_temp_path_for(dir.file(longest)));
  EXPECT_NE(temp, platform::dos_temp_path_for(dir.file(std::string(254, 'n') + "m")));
  EXPECT_EQ(temp.rfind(dir.file(".~"), 0), 0u) << temp;
  EXPECT_LE(temp.size() - dir.path().size() - 1, 255u);
}

TEST(DosFileWriter, ATemporaryFileLeftByAKilledRunIsReusedAndRemoved) {
  TempDir dir;
  dir.write("state.SAV", "old");
  dir.write(".~state.SAV.tmp", "half of an earlier write");
  dir.write("victim", "keep");
  ASSERT_EQ(::symlink("victim", dir.file(".~other.SAV.tmp").c_str()), 0);
  for (const char* name : {"state.SAV", "other.SAV"}) {
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file(name))) << name;
    w.write("new");
    ASSERT_TRUE(w.commit()) << name;
    EXPECT_EQ(dir.read(name), "new");
  }
  EXPECT_EQ(dir.read("victim"), "keep") << "a link in the temporary's place is not followed";
  EXPECT_FALSE(dir.exists(".~state.SAV.tmp"));
  EXPECT_FALSE(dir.exists(".~other.SAV.tmp"));
  EXPECT_EQ(dir.entries(), 3);
}

TEST(DosFileWriter, TheTemporaryFileInFlightCanBeRemovedFromASignalHandler) {
  TempDir dir;
  dir.write("keep.sav", "old");
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("keep.sav")));
  w.write("new");
  EXPECT_TRUE(dir.exists(".~keep.sav.tmp"));
  platform::dos_remove_temps_in_flight();
  EXPECT_FALSE(dir.exists(".~keep.sav.tmp"));
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(dir.read("keep.sav"), "old");
  EXPECT_EQ(dir.entries(), 1);
  // A later write is written and its temporary file registered again.
  ASSERT_TRUE(w.open(dir.file("keep.sav")));
  w.write("newer");
  ASSERT_TRUE(w.commit());
  platform::dos_remove_temps_in_flight();
  EXPECT_EQ(dir.read("keep.sav"), "newer");
}

}  // namespace
