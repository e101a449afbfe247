// A place of a test's own for what a full or unwritable disk does to a
// write: a small tmpfs mounted on a fresh directory when the tests run as
// root (a plain directory otherwise, where only mode bits can refuse a
// write), entered as the current directory while it lives, since the
// programs' typed names are short and relative.
#pragma once
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvid_test {

class SmallFilesystem {
 public:
  SmallFilesystem() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvid-fault-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      why_ = std::string("mkdtemp: ") + std::strerror(errno);
      return;
    }
    path_ = pattern;
    if (::geteuid() != 0) {
      why_ = "not root, so no small filesystem can be mounted";
    } else if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
      why_ = std::string("mounting a tmpfs: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
    std::error_code ec;
    old_cwd_ = std::filesystem::current_path(ec).string();
    std::filesystem::current_path(path_, ec);
  }
  ~SmallFilesystem() {
    std::error_code ec;
    if (!old_cwd_.empty()) std::filesystem::current_path(old_cwd_, ec);
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) {
      ::chmod(path_.c_str(), 0700);
      std::filesystem::remove_all(path_, ec);
    }
  }
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  // Whether it is a filesystem of its own, that can be filled; if not, why.
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The names in it, sorted (to see that no temporary file is left).
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec)) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  // Takes every free byte with the file "filler", so that the next write
  // that needs a block fails for want of space. False when not mounted.
  bool fill() const {
    if (!mounted_) return false;
    std::FILE* f = std::fopen((path_ + "/filler").c_str(), "wb");
    if (f == nullptr) return false;
    std::vector<char> block(512, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    return true;
  }

  // No new file can be made in it: the filesystem remounted read-only, or,
  // without root, the directory's write bits taken away.
  bool make_unwritable() const {
    if (mounted_) return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    return ::chmod(path_.c_str(), 0555) == 0;
  }

 private:
  std::string path_;
  std::string old_cwd_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace corvid_test
