#include "platform/pc/dos_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/pc/dos_names.h"
#include "platform/pc/keys.h"

namespace platform {

namespace {

// Large blocks: a file near a caller's bound is read in a few calls.
constexpr size_t kBlockSize = 64 * 1024;

bool readable_size(const struct stat& st, uint64_t max_bytes) {
  return S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<uint64_t>(st.st_size) <= max_bytes;
}

}  // namespace

DosFileReader::~DosFileReader() { close(); }

bool DosFileReader::open(std::string_view typed_name, bool text, uint64_t max_bytes) {
  close();
  if (!dos_name_has_base(typed_name)) return false;
  std::string path = dos_resolve_path(typed_name);
  // Looked at before the open, as opening some devices already does
  // something; and again after it, in case the name changed in between.
  // Without O_NONBLOCK a FIFO would hold the open until a writer came.
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !readable_size(st, max_bytes)) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !readable_size(st, max_bytes)) {
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBlockSize);
  fd_ = fd;
  start_ = end_ = 0;
  left_ = max_bytes;
  size_at_open_ = static_cast<uint64_t>(st.st_size);
  text_ = text;
  ended_ = false;
  pending_ = -1;
  return true;
}

void DosFileReader::open_bytes(std::string_view bytes, bool text) {
  close();
  buffer_ = std::make_unique<unsigned char[]>(bytes.size() + 1);
  std::memcpy(buffer_.get(), bytes.data(), bytes.size());
  in_memory_ = true;
  start_ = 0;
  end_ = bytes.size();
  left_ = 0;
  size_at_open_ = bytes.size();
  text_ = text;
  ended_ = false;
  pending_ = -1;
}

void DosFileReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (in_memory_) buffer_.reset();  // it was sized for those bytes, not for a file's blocks
  in_memory_ = false;
  start_ = end_ = 0;
}

size_t DosFileReader::read_direct(unsigned char* dest, size_t count) {
  if (fd_ < 0 || left_ == 0) return 0;
  size_t want = left_ < count ? static_cast<size_t>(left_) : count;
  for (;;) {
    ssize_t got = ::read(fd_, dest, want);
    if (got < 0 && errno == EINTR) continue;
    // A read error ends the file, as the C run-time's reads did.
    if (got <= 0) {
      left_ = 0;
      return 0;
    }
    left_ -= static_cast<size_t>(got);
    return static_cast<size_t>(got);
  }
}

bool DosFileReader::fill() {
  const size_t got = read_direct(buffer_.get(), kBlockSize);
  if (got == 0) return false;
  start_ = 0;
  end_ = got;
  return true;
}

int DosFileReader::raw_get() {
  if (pending_ >= 0) {
    int c = pending_;
    pending_ = -1;
    return c;
  }
  if (start_ == end_ && !fill()) return -1;
  return buffer_[start_++];
}

int DosFileReader::get() {
  if (!is_open() || ended_) return -1;
  int c = raw_get();
  if (c < 0) {
    ended_ = true;
    return -1;
  }
  if (!text_) return c;
  if (c == CTRL_Z) {
    ended_ = true;
    return -1;
  }
  if (c == '\r') {
    int next = raw_get();
    if (next == '\n') return '\n';
    if (next >= 0) pending_ = next;
  }
  return c;
}

int DosFileReader::read_line(char* dest, int size) {
  int n = 0;
  while (n < size - 1) {
    int c = get();
    if (c < 0) break;
    dest[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (size > 0) dest[n] = '\0';
  return n;
}

size_t DosFileReader::read(void* dest, size_t count) {
  if (!is_open() || count == 0) return 0;
  unsigned char* out = static_cast<unsigned char*>(dest);
  size_t n = 0;
  if (pending_ >= 0) {
    out[n++] = static_cast<unsigned char>(pending_);
    pending_ = -1;
  }
  while (n < count) {
    // A block's worth or more still wanted goes from the file straight to
    // the caller, past the buffer.
    if (start_ == end_ && count - n >= kBlockSize && fd_ >= 0) {
      const size_t got = read_direct(out + n, count - n);
      if (got == 0) break;
      n += got;
      continue;
    }
    if (start_ == end_ && !fill()) break;
    size_t take = end_ - start_ < count - n ? end_ - start_ : count - n;
    std::memcpy(out + n, buffer_.get() + start_, take);
    start_ += take;
    n += take;
  }
  return n;
}

bool dos_read_whole_file(std::string_view typed_name, uint64_t max_bytes, std::string* bytes) {
  DosFileReader file;
  if (!file.open(typed_name, false, max_bytes)) return false;
  // The whole file in one piece of memory, grown only should it grow.
  const std::size_t at = bytes->size();
  bytes->resize(at + static_cast<std::size_t>(file.size_at_open()));
  bytes->resize(at + file.read(bytes->data() + at, bytes->size() - at));
  char block[16384];
  for (size_t got; (got = file.read(block, sizeof block)) > 0;) bytes->append(block, got);
  return true;
}

}  // namespace platform
