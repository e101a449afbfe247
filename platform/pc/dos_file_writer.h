// Writing a file as a DOS program did, on the host. A new file, or a new
// version of a regular one, is written to a temporary file beside it and
// renamed over it only once every write and the close are known good, so a
// failed write keeps the old file. A link is followed and the file it leads
// to written, under the rule for shared folders (dos_link_rule.h). A
// character device or a FIFO is written in place, as DOS wrote
// to its devices; a directory, socket or block device is refused.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class DosFileWriter {
 public:
  DosFileWriter() = default;
  ~DosFileWriter();
  DosFileWriter(const DosFileWriter&) = delete;
  DosFileWriter& operator=(const DosFileWriter&) = delete;

  // Fails when the file cannot be created (bad path, no permission, a name
  // with nothing before its extension), when the name leads to a directory,
  // a socket or a block device, when an existing file may not be written or
  // its owner and group could not be kept, for a FIFO nobody reads, and for
  // a link another user put in a shared folder.
  // A replaced file keeps its permissions, owner and group.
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

  // The file written: the typed name's host path, or where its links lead.
  const std::string& path() const { return path_; }

 private:
  bool open_replacement(const struct ::stat* old);
  bool open_in_place();
  void end_in_place();
  void release_lock();

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's, kept past its close
  std::string path_;
  std::string temp_path_;
  struct InFlight* temp_slot_ = nullptr;
  int lock_fd_ = -1;
  bool in_place_ = false;
  bool pipe_signal_was_blocked_ = false;
  bool text_ = true;
  bool failed_ = false;
};

// How the temporary file of a write of target begins (".~NAME." beside it, or
// a hash of a name too long for that); a random part and ".tmp" follow. The
// next write of target removes the ones of ours a killed run left.
std::string dos_temp_stem_for(const std::string& target);

// Removes the temporary files of the writes in progress. Safe in a signal
// handler: it only calls unlink(2) on paths prepared beforehand.
void dos_remove_temps_in_flight();

}  // namespace platform
