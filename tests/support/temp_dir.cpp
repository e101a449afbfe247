/*
 * Makes a uniquely named directory, reads and writes files in it by name, and removes the tree
 * when the object goes. The constructor settles path_, which the other members build on. old_cwd_
 * is filled only if the directory was entered, and tells the destructor whether to go back.
 */
#include "tests/support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvid_test {

namespace {

// Whether every folder from the root down to dir may be passed by anyone.
bool searchable_by_anyone(const std::filesystem::path& dir) {
  std::filesystem::path at;
  for (const auto& part : std::filesystem::absolute(dir)) {
    at /= part;
    struct stat st;
    // stat follows links, so the folder a link leads to is what counts; one that cannot be looked
    // up counts as closed.
    if (::stat(at.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
  }
  return true;
}

}  // namespace

TempDir::TempDir(bool enter, Reach reach) {
  const char* env = std::getenv("TMPDIR");
  std::string base = env && *env ? env : "/tmp";
  if (reach == Reach::ANYONE && !searchable_by_anyone(base)) base = "/tmp";
  std::string pattern = base + "/corvid-test-XXXXXX";
  // mkdtemp puts the real name in place of the X's, so pattern is the path only after this call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (enter) {
    old_cwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing.
  if (!old_cwd_.empty()) std::filesystem::current_path(old_cwd_, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out << bytes;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::exists(const std::string& name) const {
  struct stat st;
  // lstat does not follow links, so a dangling link still exists here.
  return ::lstat(file(name).c_str(), &st) == 0;
}

void TempDir::make_dir(const std::string& name) const { ::mkdir(file(name).c_str(), 0777); }

int TempDir::entries() const {
  int n = 0;
  for (auto it = std::filesystem::directory_iterator(path_); it != std::filesystem::directory_iterator();
       ++it)
    ++n;
  return n;
}

std::string read_fixture(const std::string& relative) {
  std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + relative);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace corvid_test
