#include "platform/pc/dos_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/pc/dos_names.h"

namespace platform {

namespace {

// The temporary files being written, for the signal handlers: fixed storage
// filled before the file is created, so that a handler never sees half a
// path. A program writes one file at a time; a few slots leave room.
struct InFlight {
  char path[PATH_MAX];
  volatile sig_atomic_t used;
};
InFlight in_flight[4];

int claim_slot(const std::string& temp) {
  std::string absolute = temp;
  if (absolute[0] != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return -1;
    absolute = std::string(cwd) + "/" + temp;
  }
  if (absolute.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(in_flight)); ++i) {
    if (in_flight[i].used) continue;
    std::memcpy(in_flight[i].path, absolute.c_str(), absolute.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    in_flight[i].used = 1;
    return i;
  }
  return -1;
}

void release_slot(int slot) {
  if (slot >= 0) in_flight[slot].used = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Where a chain of links leads: the last link's target, whether that exists
// or not, so that a dangling link still names the file to create.
bool follow_links(std::string path, std::string* target) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = path;
      return true;
    }
    char link[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), link, sizeof link);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof link)) return false;
    size_t slash = path.rfind('/');
    std::string dir = link[0] == '/' || slash == std::string::npos ? "" : path.substr(0, slash + 1);
    path = dir + std::string(link, static_cast<size_t>(n));
  }
  return false;
}

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

long name_max_in(const std::string& dir) { return ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX); }

sigset_t pipe_signal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

// The files are small: one buffer holds most of them, so a plot of a large
// chart is a handful of writes rather than dozens.
std::FILE* open_stream(int fd) {
  std::FILE* file = ::fdopen(fd, "wb");
  if (file)
    std::setvbuf(file, nullptr, _IOFBF, 64 * 1024);
  else
    ::close(fd);
  return file;
}

}  // namespace

std::string dos_temp_path_for(const std::string& target) {
  std::string dir = directory_of(target);
  std::string name = target.substr(dir.size());
  std::string temp = ".~" + name + ".tmp";
  long name_max = name_max_in(dir);
  if (name_max > 0 && static_cast<long>(temp.size()) > name_max) {
    // A name near the host's limit leaves no room around it: its hash stands
    // for it instead (FNV-1a).
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    temp = std::string(".~") + hex + ".tmp";
  }
  return dir + temp;
}

void dos_remove_temps_in_flight() {
  for (InFlight& slot : in_flight) {
    if (!slot.used) continue;
    ::unlink(slot.path);
    slot.used = 0;
  }
}

DosFileWriter::~DosFileWriter() { abandon(); }

bool DosFileWriter::open(std::string_view typed_name, bool text) {
  abandon();
  path_.clear();
  text_ = text;
  failed_ = false;
  if (!dos_name_has_base(typed_name)) return false;
  std::string resolved = dos_resolve_path(typed_name);
  if (resolved.empty() || !follow_links(resolved, &path_) || path_.back() == '/') return false;
  struct stat st;
  if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT && open_replacement(nullptr);
  // An existing file that may not be written is not replaced either, as DOS
  // refused to open a read-only file for writing.
  if (S_ISREG(st.st_mode)) return ::access(path_.c_str(), W_OK) == 0 && open_replacement(&st);
  // Renaming a file over a device or a FIFO would destroy it and never reach
  // what it leads to.
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return open_in_place();
  return false;
}

bool DosFileWriter::open_replacement(const struct ::stat* old) {
  std::string dir = directory_of(path_);
  long name_max = name_max_in(dir);
  if (name_max > 0 && static_cast<long>(path_.size() - dir.size()) > name_max) return false;
  temp_path_ = dos_temp_path_for(path_);
  temp_slot_ = claim_slot(temp_path_);
  // One a killed run left goes; the new one is our own, never a link.
  ::unlink(temp_path_.c_str());
  int fd = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    release_slot(temp_slot_);
    temp_slot_ = -1;
    temp_path_.clear();
    return false;
  }
  if (old != nullptr) {
    // The replacement is the old file in all but its bytes. Where the owner
    // cannot be kept (another user's file), the file is not taken from them.
    struct stat now;
    bool kept = ::fstat(fd, &now) == 0 &&
                ((now.st_uid == old->st_uid && now.st_gid == old->st_gid) ||
                 ::fchown(fd, old->st_uid, old->st_gid) == 0);
    // After the owner: a change of owner clears the set-id bits.
    if (!kept || ::fchmod(fd, old->st_mode & 07777) != 0) {
      ::close(fd);
      abandon();
      return false;
    }
  }
  file_ = open_stream(fd);
  if (!file_) abandon();
  return file_ != nullptr;
}

bool DosFileWriter::open_in_place() {
  // Without O_NONBLOCK the open of a FIFO would wait for a reader; with it,
  // a FIFO nobody reads fails at once (ENXIO).
  int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    ::close(fd);
    return false;
  }
  // The reader takes what it is given at its own pace.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = open_stream(fd);
  if (!file_) return false;
  // A reader that goes away must fail the write, not end the program.
  sigset_t pipe = pipe_signal(), before;
  ::pthread_sigmask(SIG_BLOCK, &pipe, &before);
  pipe_signal_was_blocked_ = sigismember(&before, SIGPIPE) == 1;
  in_place_ = true;
  return true;
}

void DosFileWriter::end_in_place() {
  if (!in_place_) return;
  in_place_ = false;
  if (pipe_signal_was_blocked_) return;
  sigset_t pipe = pipe_signal(), pending;
  if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
    struct timespec none = {0, 0};
    ::sigtimedwait(&pipe, nullptr, &none);
  }
  ::pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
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
  if (in_place_) {
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    end_in_place();
    return ok;
  }
  // The data must be on the disk before the rename makes it the file, or a
  // crash could leave an empty file where the old one was.
  if (ok && ::fdatasync(::fileno(file_)) != 0 && errno != EINVAL) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (ok && ::rename(temp_path_.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp_path_.c_str());
  release_slot(temp_slot_);
  temp_slot_ = -1;
  temp_path_.clear();
  return ok;
}

void DosFileWriter::abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  end_in_place();
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    release_slot(temp_slot_);
    temp_slot_ = -1;
    temp_path_.clear();
  }
}

}  // namespace platform
