// A private directory for a test's files, removed with everything in it at
// the end. Unique per process and per instance, so tests may run in
// parallel. Optionally the current directory while the test runs, because
// the programs' typed file names are short and relative.
#pragma once
#include <string>

namespace corvid_test {

// Who must reach the directory: its owner only, or anyone (a test that
// switches to an unprivileged user gives that user a folder it can reach
// even when TMPDIR lies in a private folder, as a checkout of mode 0700's
// own temporary folder does).
enum class Reach { OWNER, ANYONE };

class TempDir {
 public:
  explicit TempDir(bool enter = false, Reach reach = Reach::OWNER);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The absolute path of a name inside the directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Whole files, byte for byte. read() gives "" for a file that is missing.
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void make_dir(const std::string& name) const;
  // How many entries the directory holds (to see that no temporary is left).
  int entries() const;

 private:
  std::string path_;
  std::string old_cwd_;
};

// The bytes of a file under tests/ (TEST_FIXTURES_DIR), for fixtures.
std::string read_fixture(const std::string& relative);

}  // namespace corvid_test
