// Files as the DOS programs saw them, on the host. A typed name is a host
// path: both '\' and '/' separate directories, a drive prefix is dropped, and
// where the exact name does not exist each part is matched without regard to
// case. Text files are read with CR LF folded and Ctrl-Z ending the file, and
// written with CR LF line ends. Replacing a file goes through a temporary
// file beside it, so a failed write keeps the old file.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The host path for a typed DOS name (see above). A name that does not exist
// keeps its last part as typed, so a new file is created with that name.
std::string dos_resolve_path(std::string_view typed);

// The directory the running program was started from, as DOS reported a
// program's own path: the directory of /proc/self/exe, without a trailing
// slash. Empty when the host does not tell.
std::string dos_program_directory();

// Reads a file for the program. In text mode a CR directly before LF is
// dropped and a Ctrl-Z (26) ends the file.
class DosFileReader {
 public:
  DosFileReader() = default;
  ~DosFileReader();
  DosFileReader(const DosFileReader&) = delete;
  DosFileReader& operator=(const DosFileReader&) = delete;

  bool open(std::string_view typed_name, bool text = true);
  bool is_open() const { return file_ != nullptr; }
  void close();

  // The next byte, or -1 at the end of the file.
  int get();
  // Like fgets: reads up to size - 1 bytes, stopping after a LF; the text is
  // ended by a zero byte. Returns the count read; 0 at the end of the file.
  int read_line(char* dest, int size);
  // Reads up to count bytes as they are, with no text folding; returns how
  // many were read.
  size_t read(void* dest, size_t count);

 private:
  int raw_get();
  std::FILE* file_ = nullptr;
  bool text_ = true;
  bool ended_ = false;
  int pending_ = -1;
};

// Writes a new file, or a new version of an existing one, through a temporary
// file in the same directory. Nothing replaces the old file until commit()
// has checked every write and the close; a writer destroyed uncommitted
// removes its temporary file.
class DosFileWriter {
 public:
  DosFileWriter() = default;
  ~DosFileWriter();
  DosFileWriter(const DosFileWriter&) = delete;
  DosFileWriter& operator=(const DosFileWriter&) = delete;

  // Fails when the file cannot be created (bad path, no permission, the name
  // is a directory) or an existing file of that name may not be written. A
  // link is followed; a replaced file keeps its permissions.
  bool open(std::string_view typed_name, bool text = true);
  bool is_open() const { return file_ != nullptr; }

  // In text mode every LF is written as CR LF. A failed write is remembered.
  void write(std::string_view bytes);
  void put(char ch) { write(std::string_view(&ch, 1)); }
  bool failed() const { return failed_; }

  // Flushes, closes and renames over the target. False when anything failed;
  // the old file is then left as it was.
  bool commit();
  // Drops the temporary file, leaving the old one.
  void abandon();

  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temp_path_;
  bool text_ = true;
  bool failed_ = false;
};

}  // namespace platform
