#include "platform/pc/dos_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/pc/dos_link_rule.h"
#include "platform/pc/dos_names.h"

namespace platform {

// The temporary files being written, for the signal handlers: a list that
// only grows, each entry's path filled before its file is created and the
// entry marked in use after, so that a handler never sees half a path. An
// entry a finished write gave up is taken by the next; a program writes few
// files at once, but however many it writes, each is known.
struct InFlight {
  char path[PATH_MAX];
  std::atomic<int> used{0};  // 0 free, 1 being filled, 2 a file to remove
  InFlight* next = nullptr;
};
static std::atomic<InFlight*> in_flight{nullptr};

static InFlight* claim_slot(const std::string& temp) {
  std::string absolute = temp;
  if (absolute[0] != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return nullptr;
    absolute = std::string(cwd) + "/" + temp;
  }
  if (absolute.size() >= PATH_MAX) return nullptr;
  InFlight* slot = nullptr;
  for (InFlight* s = in_flight.load(); s != nullptr && slot == nullptr; s = s->next) {
    int free = 0;
    if (s->used.compare_exchange_strong(free, 1)) slot = s;
  }
  if (slot == nullptr) {
    // Reachable from the list for the program's life, never freed.
    slot = new InFlight;
    slot->used = 1;
    slot->next = in_flight.load();
    while (!in_flight.compare_exchange_weak(slot->next, slot)) {
    }
  }
  std::memcpy(slot->path, absolute.c_str(), absolute.size() + 1);
  slot->used = 2;
  return slot;
}

static void release_slot(InFlight* slot) {
  if (slot != nullptr) slot->used = 0;
}

namespace {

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
// chart is a handful of writes rather than dozens. The buffer is the
// writer's own, so the stream does not ask the file's block size (a stat).
constexpr size_t STREAM_BUFFER = 64 * 1024;
std::FILE* open_stream(int fd, std::unique_ptr<char[]>* buffer) {
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  if (!*buffer) *buffer = std::make_unique<char[]>(STREAM_BUFFER);
  std::setvbuf(file, buffer->get(), _IOFBF, STREAM_BUFFER);
  return file;
}

constexpr char TEMP_END[] = ".tmp";
// A write at least this long skips the stream's buffer.
constexpr size_t WHOLE_WRITE = 4096;

// All of bytes to fd, through interrupted and short writes.
bool write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
constexpr size_t TEMP_RANDOM_CHARS = 8;
constexpr char TEMP_LETTERS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The part of a temporary name no one else can know beforehand, so that
// nobody can take the name first and make the write fail.
bool random_part(std::string* out) {
  unsigned char bytes[TEMP_RANDOM_CHARS];
  ssize_t n;
  do n = ::getrandom(bytes, sizeof bytes, 0);
  while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(sizeof bytes)) return false;
  for (unsigned char b : bytes) out->push_back(TEMP_LETTERS[b % (sizeof TEMP_LETTERS - 1)]);
  return true;
}

// A name our writes give their temporary files: the stem, the random part,
// the ending; or the stem and "tmp" alone, the one fixed name that earlier
// versions gave them.
bool is_temp_name(std::string_view entry, std::string_view stem) {
  if (entry.substr(0, stem.size()) != stem) return false;
  std::string_view rest = entry.substr(stem.size());
  if (rest == "tmp") return true;
  if (rest.size() != TEMP_RANDOM_CHARS + sizeof TEMP_END - 1 || rest.substr(TEMP_RANDOM_CHARS) != TEMP_END)
    return false;
  for (char c : rest.substr(0, TEMP_RANDOM_CHARS))
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The temporary files of earlier writes of one target that a killed run left
// behind: ours alone, and only those no write in progress still holds.
void remove_stale_temps(const std::string& dir, std::string_view stem) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  int dfd = ::dirfd(d);
  while (const struct dirent* entry = ::readdir(d)) {
    if (!is_temp_name(entry->d_name, stem)) continue;
    struct stat st;
    if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) continue;
    if (S_ISREG(st.st_mode)) {
      int fd = ::openat(dfd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd >= 0) {
        // A write in progress keeps its file locked until it is renamed.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dfd, entry->d_name, 0);
        ::close(fd);
        continue;
      }
    } else if (!S_ISLNK(st.st_mode)) {
      continue;
    }
    ::unlinkat(dfd, entry->d_name, 0);
  }
  ::closedir(d);
}

// The stem for target in dir, whose names are at most name_max bytes long
// (0 or less: no limit known).
std::string temp_stem_in(const std::string& dir, const std::string& target, long name_max) {
  std::string name = target.substr(dir.size());
  std::string stem = ".~" + name + ".";
  if (name_max > 0 && static_cast<long>(stem.size() + TEMP_RANDOM_CHARS + sizeof TEMP_END - 1) > name_max) {
    // A name near the host's limit leaves no room around it: its hash stands
    // for it instead (FNV-1a).
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    stem = std::string(".~") + hex + ".";
  }
  return dir + stem;
}

}  // namespace

std::string dos_temp_stem_for(const std::string& target) {
  std::string dir = directory_of(target);
  return temp_stem_in(dir, target, name_max_in(dir));
}

void dos_remove_temps_in_flight() {
  for (InFlight* s = in_flight.load(); s != nullptr; s = s->next) {
    if (s->used != 2) continue;
    ::unlink(s->path);
    s->used = 0;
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
  if (resolved.empty() || !dos_follow_links(resolved, &path_) || path_.back() == '/') return false;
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
  std::string stem = temp_stem_in(dir, path_, name_max);
  remove_stale_temps(dir, std::string_view(stem).substr(dir.size()));
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    std::string name = stem;
    if (!random_part(&name)) break;
    name += TEMP_END;
    temp_path_ = name;
    temp_slot_ = claim_slot(temp_path_);
    // Our own, never a link, and never one another run made.
    fd = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) break;
    int error = errno;
    release_slot(temp_slot_);
    temp_slot_ = nullptr;
    temp_path_.clear();
    if (error != EEXIST) break;
  }
  if (fd < 0) return false;
  // Held until the rename, so that a write of the same name elsewhere does
  // not take this file for a stale one; a second descriptor keeps the lock
  // past the stream's close.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) lock_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (old != nullptr) {
    // The replacement is the old file in all but its bytes. Where the owner
    // cannot be kept (another user's file), the file is not taken from them.
    struct stat now;
    bool ok = ::fstat(fd, &now) == 0;
    const bool same_owner = ok && now.st_uid == old->st_uid && now.st_gid == old->st_gid;
    if (ok && !same_owner) ok = ::fchown(fd, old->st_uid, old->st_gid) == 0;
    // After the owner: a change of owner clears the set-id bits. A file
    // created with the old one's permissions already needs no change.
    if (ok && (!same_owner || (now.st_mode & 07777) != (old->st_mode & 07777)))
      ok = ::fchmod(fd, old->st_mode & 07777) == 0;
    if (!ok) {
      ::close(fd);
      abandon();
      return false;
    }
  }
  file_ = open_stream(fd, &buffer_);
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
  file_ = open_stream(fd, &buffer_);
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
    // A whole file made in memory goes past the stream's buffer (a few
    // kilobytes) in one write rather than one a buffer.
    if (bytes.size() >= WHOLE_WRITE) {
      if (std::fflush(file_) != 0 || !write_fully(::fileno(file_), bytes)) failed_ = true;
      return;
    }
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
  temp_slot_ = nullptr;
  temp_path_.clear();
  release_lock();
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
    temp_slot_ = nullptr;
    temp_path_.clear();
  }
  release_lock();
}

void DosFileWriter::release_lock() {
  if (lock_fd_ < 0) return;
  ::close(lock_fd_);
  lock_fd_ = -1;
}

}  // namespace platform
