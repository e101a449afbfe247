/*
 * Checks name resolution, reading and writing against real files in a temporary folder. A typed
 * name is first resolved to one the host has, then read or written. Text mode turns CR LF into LF
 * on the way in and LF into CR LF on the way out, while binary mode passes bytes through. A write
 * reaches its target only at commit, so the writer tests look at the old contents, the new
 * contents and the number of entries left. Tests that use bare names build TempDir with true, so
 * those names are found inside it.
 */
#include "platform/pc/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

using corvid_test::FileSizeLimit;
using corvid_test::TempDir;
using platform::dos_resolve_path;
using platform::DosFileReader;
using platform::DosFileWriter;

// Everything a reader gives with get() until the end.
std::string read_all(DosFileReader& r) {
  std::string s;
  // Only a negative value ends the loop, so a zero byte is kept as data; the binary test below
  // ends in one.
  for (int c; (c = r.get()) >= 0;) s.push_back(static_cast<char>(c));
  return s;
}

TEST(DosResolvePath, SeparatorsDriveAndCase) {
  TempDir dir(true);
  dir.make_dir("Data");
  dir.make_dir("Data/Sub");
  dir.write("Data/Sub/File.Dat", "x");
  // Two names that differ only in case must exist side by side, so this test needs a host file
  // system that tells case apart.
  dir.write("abc.txt", "lower");
  dir.write("ABC.TXT", "upper");
  // For "C:DATA/sub\\file.dat" the drive is dropped, the backslash becomes a slash, and each part
  // is matched without regard to case, giving "Data/Sub/File.Dat". A digit is no drive letter, so
  // "1:foo" stays whole. "Abc.Txt" matches both files and gets "ABC.TXT", as 'A' (0x41) sorts
  // before 'a' (0x61).
  const struct {
    std::string typed;
    std::string resolved;
  } cases[] = {
      {"Data/Sub/File.Dat", "Data/Sub/File.Dat"},
      {"DATA\\SUB\\FILE.DAT", "Data/Sub/File.Dat"},
      {"C:DATA/sub\\file.dat", "Data/Sub/File.Dat"},
      {"z:data/SUB/FILE.dat", "Data/Sub/File.Dat"},
      {"./data/sub/file.dat", "./Data/Sub/File.Dat"},
      {"data/../DATA/sub/File.dat", "Data/../Data/Sub/File.Dat"},
      {"Data//Sub/File.Dat", "Data//Sub/File.Dat"},
      // a new file keeps the name as typed; its directories are still found
      {"DATA\\SUB\\NEW.DAT", "Data/Sub/NEW.DAT"},
      {"NEWDIR\\NEW.DAT", "NEWDIR/NEW.DAT"},
      // an exact name wins; otherwise the first match in byte order
      {"abc.txt", "abc.txt"},
      {"ABC.TXT", "ABC.TXT"},
      {"Abc.Txt", "ABC.TXT"},
      {"A:", ""},
      {"1:foo", "1:foo"},
      {dir.path() + "\\DATA\\SUB\\FILE.DAT", dir.path() + "/Data/Sub/File.Dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_resolve_path(c.typed), c.resolved) << c.typed;
}

// DOS refused a name with nothing before its extension. Files of those
// names that the host would take exist here, to show that the name is what
// is refused.
TEST(DosNames, ANameWithNothingBeforeItsExtensionIsRefused) {
  TempDir dir(true);
  dir.write(".SAV", "DS");
  dir.write("   .SAV", "DS");
  dir.make_dir("sub");
  dir.write("sub/.SAV", "DS");
  // The base is looked for after the drive and the last separator, and blanks do not count as one:
  // "C:sub\\.SAV" comes down to ".SAV" and is refused.
  const char* refused[] = {"", "   ", "C:", "c:.SAV", ".SAV", "   .SAV", "C:   .SAV", "\\.SAV",
                           "sub\\", "sub/.SAV", "C:sub\\.SAV", "..", "sub/.."};
  for (const char* name : refused) {
    EXPECT_FALSE(platform::dos_name_has_base(name)) << '"' << name << '"';
    DosFileReader r;
    EXPECT_FALSE(r.open(name)) << '"' << name << '"';
    DosFileWriter w;
    EXPECT_FALSE(w.open(name)) << '"' << name << '"';
  }
  EXPECT_EQ(dir.read(".SAV"), "DS");
  EXPECT_EQ(dir.read("sub/.SAV"), "DS");
  // The two .SAV files and sub itself; what lies inside sub is not counted.
  EXPECT_EQ(dir.entries(), 3);
  // "1:.SAV" passes because "1:" is not taken for a drive and so counts as the base.
  for (const char* name : {"A", "a.SAV", " a .SAV", "C:x", "sub\\x.SAV", "1:.SAV", "..\\x.sav"})
    EXPECT_TRUE(platform::dos_name_has_base(name)) << '"' << name << '"';
}

TEST(DosProgramDirectory, IsWhereThisProgramLies) {
  std::string dir = platform::dos_program_directory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir[0], '/');
  EXPECT_NE(dir.back(), '/');
  struct stat st;
  // The test binary must be called unit_tests and lie in that directory, or this fails.
  EXPECT_EQ(::stat((dir + "/unit_tests").c_str(), &st), 0) << dir;
}

TEST(DosFileReader, TextModeFoldsCrLfAndStopsAtCtrlZ) {
  TempDir dir;
  // The literals are split after \x1A because letters such as 'e' and 'f' are hex digits and would
  // be read as part of the escape. Only the CR right before an LF is dropped: "b\r\r\nc" gives
  // "b\r\nc".
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"CR LF and LF lines", "a\r\nb\nc\r\n", "a\nb\nc\n"},
      {"a lone CR stays", "a\rb\r\r\nc\r", "a\rb\r\nc\r"},
      {"Ctrl-Z ends the file", std::string("ab\r\ncd\x1A" "ef\r\n", 11), "ab\ncd"},
      {"Ctrl-Z first", std::string("\x1A" "data\n"), ""},
      {"CR then Ctrl-Z", std::string("a\r\x1A" "b"), "a\r"},
      {"no line end", "last", "last"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    dir.write("t.txt", c.bytes);
    DosFileReader r;
    ASSERT_TRUE(r.open(dir.file("t.txt"))) << c.what;
    EXPECT_EQ(read_all(r), c.text) << c.what;
    // After a Ctrl-Z there are still bytes in the file, so the reader has to remember that it
    // reached the end.
    EXPECT_EQ(r.get(), -1) << c.what << ": the end stays the end";
  }
}

TEST(DosFileReader, ReadLineStopsAfterLfOrAtTheSize) {
  TempDir dir;
  dir.write("t.txt", "first\r\nabcdefgh\r\nlast");
  DosFileReader r;
  ASSERT_TRUE(r.open(dir.file("t.txt")));
  char buf[8];
  EXPECT_EQ(r.read_line(buf, 8), 6);
  EXPECT_STREQ(buf, "first\n");
  // The size includes the closing zero: 6 leaves room for 5 characters, and the rest of the line,
  // "fgh\n", comes with the next call.
  EXPECT_EQ(r.read_line(buf, 6), 5);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(r.read_line(buf, 6), 4);
  EXPECT_STREQ(buf, "fgh\n");
  EXPECT_EQ(r.read_line(buf, 6), 4);
  EXPECT_STREQ(buf, "last");
  // Zero means the end of the file; an empty line would still return 1 for its LF.
  EXPECT_EQ(r.read_line(buf, 6), 0);
  EXPECT_STREQ(buf, "");
}

TEST(DosFileReader, BinaryModeReadsBytesAsTheyAre) {
  TempDir dir;
  // The explicit length keeps the final zero byte, which a plain literal would lose.
  std::string bytes("a\r\n\x1A\rz\0", 7);
  dir.write("b.bin", bytes);
  DosFileReader r;
  ASSERT_TRUE(r.open(dir.file("b.bin"), false));
  EXPECT_EQ(read_all(r), bytes);

  DosFileReader raw;
  ASSERT_TRUE(raw.open(dir.file("b.bin"), false));
  char buf[16];
  EXPECT_EQ(raw.get(), 'a');
  // get() and read() share one position: one of the 7 bytes is gone, so a request for 16 returns
  // the remaining 6.
  ASSERT_EQ(raw.read(buf, sizeof buf), 6u);
  EXPECT_EQ(std::string(buf, 6), bytes.substr(1));
}

TEST(DosFileReader, OpenFailsOnMissingFilesAndDirectories) {
  TempDir dir;
  dir.make_dir("sub");
  DosFileReader r;
  EXPECT_FALSE(r.open(dir.file("missing.dat")));
  EXPECT_FALSE(r.open(dir.file("sub")));
  EXPECT_FALSE(r.open(""));
  // One reader goes through all the failed opens and must still count as closed.
  EXPECT_FALSE(r.is_open());
  EXPECT_EQ(r.get(), -1);
}

TEST(DosFileWriter, WritesTextWithCrLfAndBinaryAsIs) {
  TempDir dir;
  {
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file("t.txt")));
    w.write("one\ntwo\n");
    // The line is left open here and ended by put(), which must expand '\n' just as write() does.
    w.write("three");
    w.put('\n');
    w.put('\x1A');
    ASSERT_TRUE(w.commit());
  }
  EXPECT_EQ(dir.read("t.txt"), "one\r\ntwo\r\nthree\r\n\x1A");
  {
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file("b.bin"), false));
    w.write(std::string("a\nb\r\n\0", 6));
    ASSERT_TRUE(w.commit());
  }
  EXPECT_EQ(dir.read("b.bin"), std::string("a\nb\r\n\0", 6));
  EXPECT_EQ(dir.entries(), 2) << "no temporary file is left";
}

TEST(DosFileWriter, ReplacesTheFileItFindsWithoutRegardToCase) {
  TempDir dir(true);
  dir.write("state.sav", "old");
  ::chmod(dir.file("state.sav").c_str(), 0640);
  DosFileWriter w;
  ASSERT_TRUE(w.open("STATE.SAV"));
  EXPECT_EQ(dir.read("state.sav"), "old") << "nothing is replaced before commit";
  w.write("new\n");
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(dir.read("state.sav"), "new\r\n");
  // The write goes to the name found on disk, not to a second file under the typed name.
  EXPECT_FALSE(dir.exists("STATE.SAV"));
  struct stat st;
  ASSERT_EQ(::stat(dir.file("state.sav").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.entries(), 1);
}

TEST(DosFileWriter, ReplacesTheTargetOfALink) {
  TempDir dir;
  dir.write("real.sav", "old");
  ASSERT_EQ(::symlink("real.sav", dir.file("link.sav").c_str()), 0);
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("link.sav")));
  w.write("new");
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(dir.read("real.sav"), "new");
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report a regular file even if the
  // link were intact.
  ASSERT_EQ(::lstat(dir.file("link.sav").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(DosFileWriter, AnUncommittedWriterKeepsTheOldFile) {
  TempDir dir;
  dir.write("keep.sav", "old");
  {
    // The inner scope destroys the writer without a commit, which must discard the half-written
    // data just as abandon() does below.
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file("keep.sav")));
    w.write("half a file");
  }
  EXPECT_EQ(dir.read("keep.sav"), "old");
  DosFileWriter w;
  ASSERT_TRUE(w.open(dir.file("keep.sav")));
  w.write("again");
  w.abandon();
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(dir.read("keep.sav"), "old");
  EXPECT_EQ(dir.entries(), 1);
}

TEST(DosFileWriter, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  dir.write("keep.sav", "old contents");
  {
    // The limit is declared before the writer, so it still holds when the writer is destroyed, and
    // it is lifted before the old file is checked.
    FileSizeLimit limit(64);
    DosFileWriter w;
    ASSERT_TRUE(w.open(dir.file("keep.sav")));
    // Each line is 26 bytes with its CR LF, 2600 in all against a limit of 64. The writes report
    // nothing here; the failure shows at commit.
    for (int i = 0; i < 100; ++i) w.write("a line that will not fit\n");
    EXPECT_FALSE(w.commit());
  }
  EXPECT_EQ(dir.read("keep.sav"), "old contents");
  EXPECT_EQ(dir.entries(), 1) << "the temporary file is removed";
}

TEST(DosFileWriter, OpenFailsWhenTheFileCannotBeCreated) {
  TempDir dir;
  dir.make_dir("sub");
  DosFileWriter w;
  EXPECT_FALSE(w.open(dir.file("no/such/dir/x.sav")));
  EXPECT_FALSE(w.open(dir.file("sub")));
  EXPECT_FALSE(w.open(dir.file("sub/")));
  EXPECT_FALSE(w.open(dir.file(std::string(300, 'n'))));
  EXPECT_FALSE(w.open(""));
  // With no file open there is nothing to commit. The same writer must still be able to open a
  // good name afterwards.
  EXPECT_FALSE(w.commit());
  // A name at the host's limit can be written: the temporary name is short.
  std::string longest(255, 'n');
  ASSERT_TRUE(w.open(dir.file(longest)));
  w.write("x");
  EXPECT_TRUE(w.commit());
  EXPECT_EQ(dir.read(longest), "x");
}

}  // namespace
