// Where a write lands: through the temporary file for regular files, in
// place for devices and FIFOs, nowhere for what cannot take a file; links
// followed, but not one another user planted in a shared folder; owners
// kept; temporary names no one can take first, and stale ones of ours gone.
#include "platform/pc/dos_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::kind_of;
using corvid_test::Reach;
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

// The file name in dir written anew with "new"; what it is then.
struct stat replaced_with_new(TempDir& dir, const char* name) {
  DosFileWriter w;
  EXPECT_TRUE(w.open(dir.file(name)));
  w.write("new");
  EXPECT_TRUE(w.commit());
  EXPECT_EQ(dir.read(name), "new");
  struct stat st = {};
  EXPECT_EQ(::stat(dir.file(name).c_str(), &st), 0);
  return st;
}

TEST(DosFileWriter, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "files of another owner need root (chown)";
  TempDir dir;
  dir.write("theirs.sav", "old");
  ASSERT_EQ(::chown(dir.file("theirs.sav").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(dir.file("theirs.sav").c_str(), 0604), 0);
  const struct stat st = replaced_with_new(dir, "theirs.sav");
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// One's own file keeps its mode too, whether the new file was created with it
// (the umask's 0644) or not.
TEST(DosFileWriter, AReplacedFileOfOnesOwnKeepsItsMode) {
  const mode_t before = ::umask(022);
  for (mode_t mode : {0600u, 0644u, 0755u, 0660u}) {
    TempDir dir;
    dir.write("mine.sav", "old");
    ASSERT_EQ(::chmod(dir.file("mine.sav").c_str(), mode), 0);
    EXPECT_EQ(replaced_with_new(dir, "mine.sav").st_mode & 07777, mode) << std::oct << mode;
  }
  ::umask(before);
}

// A user who may write another user's file but not give it away leaves it
// as it is rather than make it their own.
TEST(DosFileWriter, AFileWhoseOwnerCannotBeKeptIsNotReplaced) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "a second user needs root (setuid)";
  TempDir dir(false, Reach::ANYONE);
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

// The temporary files beside a target: the names that begin with its stem.
std::vector<std::string> temps_of(const std::string& target) {
  std::string stem = platform::dos_temp_stem_for(target);
  size_t slash = stem.rfind('/');
  std::string dir = stem.substr(0, slash), prefix = stem.substr(slash + 1);
  std::vector<std::string> found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name).rfind(prefix, 0) == 0) found.push_back(e->d_name);
    ::closedir(d);
  }
  return found;
}

TEST(DosFileWriter, TheTemporaryNameHasAPartNoOneCanKnowBeforehand) {
  TempDir dir;
  EXPECT_EQ(platform::dos_temp_stem_for(dir.file("state.SAV")), dir.file(".~state.SAV."));
  EXPECT_EQ(platform::dos_temp_stem_for("state.SAV"), ".~state.SAV.");
  // No room around a name at the host's limit: a fixed hash of it instead.
  std::string longest(255, 'n');
  std::string stem = platform::dos_temp_stem_for(dir.file(longest));
  EXPECT_EQ(stem, platform::dos_temp_stem_for(dir.file(longest)));
  EXPECT_NE(stem, platform::dos_temp_stem_for(dir.file(std::string(254, 'n') + "m")));
  EXPECT_EQ(stem.rfind(dir.file(".~"), 0), 0u) << stem;
  EXPECT_LE(stem.size() - dir.path().size() - 1 + 8 + 4, 255u);

  // Each write its own name: the stem, eight letters or digits, ".tmp".
  std::set<std::string> seen;
  for (const std::string& target : {dir.file("state.SAV"), dir.file(longest)}) {
    for (int i = 0; i < 20; ++i) {
      DosFileWriter w;
      ASSERT_TRUE(w.open(target));
      std::vector<std::string> temps = temps_of(target);
      ASSERT_EQ(temps.size(), 1u);
      const std::string& name = temps[0];
      std::string prefix = platform::dos_temp_stem_for(target).substr(dir.path().size() + 1);
      ASSERT_EQ(name.size(), prefix.size() + 12) << name;
      EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
      for (char c : name.substr(prefix.size(), 8)) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
      seen.insert(name);
      w.write("x");
      ASSERT_TRUE(w.commit());
    }
  }
  EXPECT_EQ(seen.size(), 40u) << "no name comes twice";
}

TEST(DosFileWriter, ATemporaryFileLeftByAKilledRunIsRemovedByTheNextWrite) {
  TempDir dir;
  dir.write("state.SAV", "old");
  dir.write(".~state.SAV.k1LLed00.tmp", "half of an earlier write");
  dir.write(".~state.SAV.tmp", "half of a write by an earlier version");
  dir.write("victim", "keep");
  ASSERT_EQ(::symlink("victim", dir.file(".~other.SAV.k1LLed00.tmp").c_str()), 0);
  // Names that only look alike are no one's temporary files of these targets.
  const char* kept[] = {".~state.SAV.short.tmp", ".~state.SAV.k1LLed00.tmp.1", ".~state.SAVE.k1LLed00.tmp",
                        ".~state.SAV.k1LL-d00.tmp", ".~state.SAVtmp"};
  for (const char* name : kept) dir.write(name, "not ours");
  for (const char* name : {"state.SAV", "other.SAV"}) {
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file(name))) << name;
    w.write("new");
    ASSERT_TRUE(w.commit()) << name;
    EXPECT_EQ(dir.read(name), "new");
  }
  EXPECT_EQ(dir.read("victim"), "keep") << "a link in the temporary's place is not followed";
  EXPECT_FALSE(dir.exists(".~state.SAV.k1LLed00.tmp"));
  EXPECT_FALSE(dir.exists(".~state.SAV.tmp"));
  EXPECT_FALSE(dir.exists(".~other.SAV.k1LLed00.tmp"));
  for (const char* name : kept) EXPECT_EQ(dir.read(name), "not ours") << name;
  EXPECT_EQ(dir.entries(), 3 + static_cast<int>(std::size(kept)));
}

// Two runs writing one name at once: the later one takes the earlier one's
// file for no stale one, and both writes land, the last one last.
TEST(DosFileWriter, AWriteInProgressKeepsItsTemporaryFileFromAnotherWriteOfTheName) {
  TempDir dir;
  DosFileWriter first, second;
  ASSERT_TRUE(first.open(dir.file("state.SAV")));
  first.write("first");
  ASSERT_TRUE(second.open(dir.file("state.SAV")));
  second.write("second");
  EXPECT_EQ(temps_of(dir.file("state.SAV")).size(), 2u);
  ASSERT_TRUE(first.commit());
  EXPECT_EQ(dir.read("state.SAV"), "first");
  ASSERT_TRUE(second.commit());
  EXPECT_EQ(dir.read("state.SAV"), "second");
  EXPECT_EQ(dir.entries(), 1);
}

// Run as root, a child drops to the ids of an unprivileged user.
constexpr uid_t SOMEONE = 65534, SOMEONE_ELSE = 65533;

// The status of fn run in a child as the user (root stays root).
template <class Fn>
int as_user(uid_t uid, Fn fn) {
  pid_t child = ::fork();
  if (child == 0) {
    if (uid != 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(9);
    ::_exit(fn());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Another user who takes the name a write would use first, in a shared
// folder, cannot make the write fail, and what they made stays theirs.
TEST(DosFileWriter, ANameTakenFirstByAnotherUserDoesNotStopTheWrite) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "a second user needs root (setuid, chown)";
  TempDir dir(false, Reach::ANYONE);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  dir.make_dir("shared");
  ASSERT_EQ(::chmod(dir.file("shared").c_str(), 01777), 0);
  const char* planted[] = {"shared/.~state.SAV.tmp", "shared/.~state.SAV.AAAAAAAA.tmp"};
  for (const char* name : planted) {
    dir.write(name, "theirs");
    ASSERT_EQ(::chown(dir.file(name).c_str(), SOMEONE_ELSE, SOMEONE_ELSE), 0);
  }
  int status = as_user(SOMEONE, [&] {
    DosFileWriter w;
    if (!w.open(dir.file("shared/state.SAV"))) return 1;
    w.write("mine");
    return w.commit() ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: not opened; 2: not written";
  EXPECT_EQ(dir.read("shared/state.SAV"), "mine");
  for (const char* name : planted) EXPECT_EQ(dir.read(name), "theirs") << name;
}

// In a sticky folder anyone may write to, a link is followed only when it is
// the follower's own or the folder owner's, as the kernel's protection of
// such folders has it: a link another user planted there never leads a
// write to the file of their choosing.
TEST(DosFileWriter, LinksInSharedFoldersAreFollowedOnlyFromTheUserOrTheFolderOwner) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "links of other users need root (lchown, setuid)";
  const struct {
    const char* what;
    mode_t folder_mode;
    uid_t folder_owner, link_owner, follower;
    bool follows;
  } cases[] = {
      {"planted for root in a shared folder", 01777, 0, SOMEONE_ELSE, 0, false},
      {"planted for a user in a shared folder", 01777, 0, SOMEONE_ELSE, SOMEONE, false},
      {"one's own link", 01777, 0, SOMEONE, SOMEONE, true},
      {"root's own link", 01777, 0, 0, 0, true},
      {"the folder owner's link", 01777, 0, 0, SOMEONE, true},
      {"the link of a user who owns the folder", 01777, SOMEONE_ELSE, SOMEONE_ELSE, SOMEONE, true},
      {"not sticky", 0777, 0, SOMEONE_ELSE, 0, true},
      {"sticky, but not everyone's to write", 01775, 0, SOMEONE_ELSE, 0, true},
  };
  for (const auto& c : cases) {
    TempDir dir(false, Reach::ANYONE);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    dir.make_dir("out");
    ASSERT_EQ(::chmod(dir.file("out").c_str(), 0777), 0);
    dir.make_dir("folder");
    ASSERT_EQ(::chown(dir.file("folder").c_str(), c.folder_owner, c.folder_owner), 0);
    ASSERT_EQ(::chmod(dir.file("folder").c_str(), c.folder_mode), 0);
    ASSERT_EQ(::symlink("../out/made.plt", dir.file("folder/link.plt").c_str()), 0);
    ASSERT_EQ(::lchown(dir.file("folder/link.plt").c_str(), c.link_owner, c.link_owner), 0);
    // Through a link of one's own elsewhere, the planted one is still judged.
    ASSERT_EQ(::symlink("folder/link.plt", dir.file("mine.plt").c_str()), 0);
    ASSERT_EQ(::lchown(dir.file("mine.plt").c_str(), c.follower, c.follower), 0);
    for (const char* name : {"folder/link.plt", "mine.plt"}) {
      int status = as_user(c.follower, [&] {
        DosFileWriter w;
        if (!w.open(dir.file(name))) return 1;
        w.write("plot");
        return w.commit() ? 0 : 2;
      });
      EXPECT_EQ(status, c.follows ? 0 : 1) << c.what << ", through " << name;
      EXPECT_EQ(dir.exists("out/made.plt"), c.follows) << c.what << ", through " << name;
      ::unlink(dir.file("out/made.plt").c_str());
    }
  }
}

// The same rule for a planted link to a FIFO or a device, which another
// user could read the write from, and for a planted link to a folder on
// the way to the file, which would take the write wherever it leads.
TEST(DosFileWriter, PlantedLinksToFifosDevicesAndFoldersOnThePathAreNotFollowed) {
  if (!corvid_test::running_as_root()) GTEST_SKIP() << "links of other users need root (lchown, setuid)";
  const struct {
    const char* what;
    const char* link;     // in the shared folder
    const char* to;
    const char* written;  // the name written, through the link
  } cases[] = {
      {"a FIFO", "fifo.plt", "../out/fifo", "shared/fifo.plt"},
      {"a character device", "null.plt", "/dev/null", "shared/null.plt"},
      {"a folder on the path", "d", "../out", "shared/d/planted.svg"},
  };
  for (const auto& c : cases) {
    for (uid_t link_owner : {SOMEONE_ELSE, SOMEONE}) {
      SCOPED_TRACE(std::string(c.what) + (link_owner == SOMEONE ? ", one's own link" : ", planted"));
      TempDir dir;
      ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
      dir.make_dir("out");
      ASSERT_EQ(::chmod(dir.file("out").c_str(), 0777), 0);
      ASSERT_TRUE(corvid_test::make_fifo(dir.file("out/fifo")));
      ASSERT_EQ(::chmod(dir.file("out/fifo").c_str(), 0666), 0);
      int reader = ::open(dir.file("out/fifo").c_str(), O_RDONLY | O_NONBLOCK);  // someone reads it
      dir.make_dir("shared");
      ASSERT_EQ(::chmod(dir.file("shared").c_str(), 01777), 0);
      ASSERT_EQ(::symlink(c.to, dir.file(std::string("shared/") + c.link).c_str()), 0);
      ASSERT_EQ(::lchown(dir.file(std::string("shared/") + c.link).c_str(), link_owner, link_owner), 0);
      int status = as_user(SOMEONE, [&] {
        DosFileWriter w;
        if (!w.open(dir.file(c.written))) return 1;
        w.write("plot");
        return w.commit() ? 0 : 2;
      });
      EXPECT_EQ(status, link_owner == SOMEONE ? 0 : 1);
      char got[16];
      const ssize_t n = ::read(reader, got, sizeof got);
      EXPECT_EQ(n > 0, link_owner == SOMEONE && std::string(c.to) == "../out/fifo");
      EXPECT_EQ(dir.exists("out/planted.svg"), link_owner == SOMEONE && std::string(c.link) == "d");
      ::close(reader);
    }
  }
}

TEST(DosFileWriter, TheTemporaryFileInFlightCanBeRemovedFromASignalHandler) {
  TempDir dir;
  dir.write("keep.sav", "old");
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("keep.sav")));
  w.write("new");
  EXPECT_EQ(temps_of(dir.file("keep.sav")).size(), 1u);
  platform::dos_remove_temps_in_flight();
  EXPECT_EQ(temps_of(dir.file("keep.sav")).size(), 0u);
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
