#include "platform/pc/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool same_ignoring_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

// The entry of dir whose name matches part without regard to case, if any.
// DOS folded only the ASCII letters. Where several entries match (data.dat
// and Data.dat), the first in byte order is taken, so the choice does not
// depend on the order the directory happens to list them.
bool find_ignoring_case(const std::string& dir, const std::string& part, std::string* found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (!same_ignoring_case(e->d_name, part.c_str())) continue;
    if (!ok || std::strcmp(e->d_name, found->c_str()) < 0) *found = e->d_name;
    ok = true;
  }
  ::closedir(d);
  return ok;
}

}  // namespace

std::string dos_resolve_path(std::string_view typed) {
  std::string name(typed);
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.erase(0, 2);
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.empty() || exists(name)) return name;

  bool absolute = name[0] == '/';
  std::vector<std::string> parts;
  size_t pos = absolute ? 1 : 0;
  while (pos <= name.size()) {
    size_t slash = name.find('/', pos);
    if (slash == std::string::npos) slash = name.size();
    parts.push_back(name.substr(pos, slash - pos));
    pos = slash + 1;
  }
  std::string result = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string next = result + part;
    if (!part.empty() && part != "." && part != ".." && !exists(next)) {
      std::string found;
      if (find_ignoring_case(result, part, &found)) next = result + found;
    }
    result = next;
    if (i + 1 < parts.size()) result += "/";
  }
  return result;
}

std::string dos_program_directory() {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string exe(path, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : exe.substr(0, slash);
}

DosFileReader::~DosFileReader() { close(); }

bool DosFileReader::open(std::string_view typed_name, bool text) {
  close();
  std::string path = dos_resolve_path(typed_name);
  if (path.empty() || is_directory(path)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  text_ = text;
  ended_ = false;
  pending_ = -1;
  return file_ != nullptr;
}

void DosFileReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

int DosFileReader::raw_get() {
  if (pending_ >= 0) {
    int c = pending_;
    pending_ = -1;
    return c;
  }
  return std::fgetc(file_);
}

int DosFileReader::get() {
  if (!file_ || ended_) return -1;
  int c = raw_get();
  if (c == EOF) {
    ended_ = true;
    return -1;
  }
  if (!text_) return c;
  if (c == 26) {
    ended_ = true;
    return -1;
  }
  if (c == '\r') {
    int next = raw_get();
    if (next == '\n') return '\n';
    if (next != EOF) pending_ = next;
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
  if (!file_ || count == 0) return 0;
  unsigned char* out = static_cast<unsigned char*>(dest);
  size_t n = 0;
  if (pending_ >= 0) {
    out[n++] = static_cast<unsigned char>(pending_);
    pending_ = -1;
  }
  return n + std::fread(out + n, 1, count - n, file_);
}

DosFileWriter::~DosFileWriter() { abandon(); }

bool DosFileWriter::open(std::string_view typed_name, bool text) {
  abandon();
  path_ = dos_resolve_path(typed_name);
  text_ = text;
  failed_ = false;
  if (path_.empty() || path_.back() == '/' || is_directory(path_)) return false;
  // A link is followed, so that the file it names is replaced and the link
  // stays a link.
  struct stat st;
  if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(path_.c_str(), real)) path_ = real;
  }
  // An existing file that may not be written is not replaced either, as DOS
  // refused to open a read-only file for writing; a replacement keeps the
  // old file's permissions.
  bool replacing = ::stat(path_.c_str(), &st) == 0;
  if (replacing && ::access(path_.c_str(), W_OK) != 0) return false;
  // The temporary name is short, so a target whose name is near the host's
  // limit can still be written.
  size_t slash = path_.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
  long name_max = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
  if (name_max > 0 && static_cast<long>(path_.size() - dir.size()) > name_max) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path_ = dir + ".~" + std::to_string(::getpid()) + "_" + std::to_string(attempt) + ".tmp";
    int fd = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (replacing) (void)::fchmod(fd, st.st_mode & 07777);
      file_ = ::fdopen(fd, "wb");
      // The files are small: one buffer holds most of them, so a plot of a
      // large chart is a handful of writes rather than dozens.
      if (file_) std::setvbuf(file_, nullptr, _IOFBF, 64 * 1024);
      if (!file_) {
        ::close(fd);
        ::unlink(temp_path_.c_str());
        temp_path_.clear();
        return false;
      }
      return true;
    }
    if (errno != EEXIST) break;
  }
  temp_path_.clear();
  return false;
}

void DosFileWriter::write(std::string_view bytes) {
  if (!file_ || failed_) return;
  if (!text_) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return;
  }
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (std::fwrite(bytes.data() + start, 1, i - start, file_) != i - start ||
        std::fwrite("\r\n", 1, 2, file_) != 2) {
      failed_ = true;
      return;
    }
    start = i + 1;
  }
  if (start < bytes.size() &&
      std::fwrite(bytes.data() + start, 1, bytes.size() - start, file_) != bytes.size() - start)
    failed_ = true;
}

bool DosFileWriter::commit() {
  if (!file_) return false;
  bool ok = !failed_;
  if (std::fflush(file_) != 0) ok = false;
  // The data must be on the disk before the rename makes it the file, or a
  // crash could leave an empty file where the old one was.
  if (ok && ::fdatasync(::fileno(file_)) != 0 && errno != EINVAL) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (ok && ::rename(temp_path_.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp_path_.c_str());
  temp_path_.clear();
  return ok;
}

void DosFileWriter::abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

}  // namespace platform
