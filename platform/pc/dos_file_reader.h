// Reading a file as a DOS program did. Only regular files are read: a
// device, FIFO, socket or directory fails to open, at once and without
// blocking, as does a file larger than the caller's bound, so that a name
// typed by mistake never stalls the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The bound of a caller that names none: more than any file of the suite.
constexpr uint64_t DOS_READ_MAX_DEFAULT = 16u << 20;

// In text mode a CR directly before LF is dropped and a Ctrl-Z (26) ends the
// file.
class DosFileReader {
 public:
  DosFileReader() = default;
  ~DosFileReader();
  DosFileReader(const DosFileReader&) = delete;
  DosFileReader& operator=(const DosFileReader&) = delete;

  // False for a missing file, a name with nothing before its extension, a
  // file that is not a regular one, and a file of more than max_bytes. No
  // more than max_bytes are ever read, should the file grow meanwhile.
  bool open(std::string_view typed_name, bool text = true, uint64_t max_bytes = DOS_READ_MAX_DEFAULT);
  // Reads the bytes given as if they were the file's (a file's text after
  // a change of its encoding, say).
  void open_bytes(std::string_view bytes, bool text = true);
  bool is_open() const { return fd_ >= 0 || in_memory_; }
  // The file's size when it was opened (the bytes' count for open_bytes).
  uint64_t size_at_open() const { return size_at_open_; }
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
  bool fill();
  // Up to count bytes from the file into dest, within the bound; 0 at its
  // end or at a read error.
  size_t read_direct(unsigned char* dest, size_t count);

  int fd_ = -1;
  bool in_memory_ = false;  // the buffer holds all there is
  std::unique_ptr<unsigned char[]> buffer_;
  size_t start_ = 0;
  size_t end_ = 0;
  uint64_t left_ = 0;  // of the bound
  uint64_t size_at_open_ = 0;
  bool text_ = true;
  bool ended_ = false;
  int pending_ = -1;
};

// A whole file's bytes as they are, opened as DosFileReader::open opens a
// file (so also refused beyond max_bytes). False when it cannot be opened.
bool dos_read_whole_file(std::string_view typed_name, uint64_t max_bytes, std::string* bytes);

}  // namespace platform
