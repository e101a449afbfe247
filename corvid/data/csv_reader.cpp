#include "corvid/data/csv_reader.h"

#include <cstdint>
#include <cstring>

#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

constexpr size_t READ_BLOCK = 256 * 1024;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Blanks around a cell that is not quoted are no part of it. A tab is a
// blank only where it does not part the cells.
bool is_blank(char c, char separator) { return c == ' ' || (c == '\t' && separator != '\t'); }

std::string_view trimmed(std::string_view cell, char separator) {
  while (!cell.empty() && is_blank(cell.front(), separator)) cell.remove_prefix(1);
  while (!cell.empty() && is_blank(cell.back(), separator)) cell.remove_suffix(1);
  return cell;
}

}  // namespace

char detect_csv_separator(std::string_view bytes) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  bool any = false;
  for (char c : bytes) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') {
      if (any || commas + semicolons + tabs > 0) break;
      continue;
    }
    if (c == ',') ++commas;
    else if (c == ';') ++semicolons;
    else if (c == '\t') ++tabs;
    else if (c != ' ' && c != '\r') any = true;
  }
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons > 0 && semicolons >= commas) return ';';
  return ',';
}

void CsvReader::open_bytes(std::string_view bytes) {
  from_file_ = false;
  file_.close();
  bytes_ = bytes;
  start();
}

bool CsvReader::open_file(const std::string& name) {
  from_file_ = true;
  name_ = name;
  // The file's size is no bound: rows are read one at a time.
  if (!file_.open(name, false, UINT64_MAX)) return false;
  start();
  return true;
}

bool CsvReader::rewind() {
  if (from_file_ && !file_.open(name_, false, UINT64_MAX)) return false;
  start();
  return true;
}

void CsvReader::start() {
  pos_ = 0;
  line_ = 1;
  fault_.clear();
  at_end_ = !from_file_;
  // Bytes given are read where they are.
  held_ = from_file_ ? std::string_view() : bytes_;
  fill();
  byte_order_mark_ = held_.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK;
  if (byte_order_mark_) pos_ = BYTE_ORDER_MARK.size();
  separator_ = detect_csv_separator(held_.substr(pos_));
}

bool CsvReader::fill() {
  if (at_end_) return false;
  // What is left of the bytes held goes to the front (at most a row), and
  // the next block is read after it.
  const size_t left = held_.size() - pos_;
  if (left + READ_BLOCK > block_capacity_) {
    const size_t capacity = left + READ_BLOCK;
    auto larger = std::make_unique<char[]>(capacity);
    if (left > 0) std::memcpy(larger.get(), held_.data() + pos_, left);
    block_ = std::move(larger);
    block_capacity_ = capacity;
  } else if (left > 0 && pos_ > 0) {
    std::memmove(block_.get(), held_.data() + pos_, left);
  }
  pos_ = 0;
  const size_t got = file_.read(block_.get() + left, READ_BLOCK);
  held_ = std::string_view(block_.get(), left + got);
  if (got == 0) at_end_ = true;
  return got > 0;
}

int CsvReader::parse_plain_row(CsvRow* row, size_t stop, size_t* end, int* lines) {
  const std::string_view bytes = held_;
  const char sep = separator_;
  // A CR before the LF is the line end's; one anywhere else is the cell's.
  size_t last = stop;
  if (stop < bytes.size() && last > pos_ && bytes[last - 1] == '\r') --last;
  size_t cells = 0;
  bool has_text = false;
  for (size_t i = pos_;;) {
    size_t cut = i;
    while (cut < last && bytes[cut] != sep) ++cut;
    std::string& cell = cells < row->cells.size() ? row->cells[cells] : row->cells.emplace_back();
    ++cells;
    const std::string_view plain = trimmed(bytes.substr(i, cut - i), sep);
    if (!plain.empty()) has_text = true;
    cell.assign(plain);
    if (cut >= last) break;
    i = cut + 1;
  }
  row->cells.resize(cells);
  *end = stop < bytes.size() ? stop + 1 : stop;
  *lines = stop < bytes.size() ? 1 : 0;
  return has_text ? 1 : 2;
}

int CsvReader::parse_row(CsvRow* row, size_t* end, int* lines) {
  const std::string_view bytes = held_;
  const char sep = separator_;
  {
    // Up to the next LF (all there is once the file has ended), and no
    // quote on the way: a row of plain cells.
    const char* from = bytes.data() + pos_;
    const size_t rest = bytes.size() - pos_;
    const void* lf = std::memchr(from, '\n', rest);
    const size_t stop = lf ? static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
    if ((lf || at_end_) && std::memchr(from, '"', stop - pos_) == nullptr) return parse_plain_row(row, stop, end, lines);
  }
  auto line_end_at = [&](size_t i) {
    return bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n');
  };
  // A CR last in the bytes held may be the first half of a line end.
  auto more_may_follow = [&](size_t i) {
    return !at_end_ && (i >= bytes.size() || (bytes[i] == '\r' && i + 1 == bytes.size()));
  };
  size_t i = pos_;
  int line = 0;
  size_t cells = 0;
  bool has_text = false;
  for (;;) {
    std::string& cell = cells < row->cells.size() ? row->cells[cells] : row->cells.emplace_back();
    cell.clear();
    ++cells;
    size_t start = i;
    while (i < bytes.size() && is_blank(bytes[i], sep)) ++i;
    if (i < bytes.size() && bytes[i] == '"') {
      ++i;
      for (;;) {
        if (i >= bytes.size()) {
          if (!at_end_) return -1;
          fault_ = platform::crt_format("row %d: a quoted cell is not closed", line_);
          return 0;
        }
        if (bytes[i] == '"') {
          if (i + 1 >= bytes.size() && !at_end_) return -1;
          if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (bytes[i] == '\n') ++line;
        if (bytes[i] == '\r' && i + 1 >= bytes.size() && !at_end_) return -1;
        if (!(bytes[i] == '\r' && line_end_at(i))) cell += bytes[i];
        ++i;
      }
      has_text = true;
      // Whatever follows the closing quote, up to the separator, joins the cell.
      size_t rest = i;
      while (i < bytes.size() && bytes[i] != sep && !line_end_at(i)) ++i;
      if (more_may_follow(i)) return -1;
      cell += trimmed(bytes.substr(rest, i - rest), sep);
    } else {
      i = start;
      while (i < bytes.size() && bytes[i] != sep && !line_end_at(i)) ++i;
      if (more_may_follow(i)) return -1;
      std::string_view plain = trimmed(bytes.substr(start, i - start), sep);
      if (!plain.empty()) has_text = true;
      cell.assign(plain);
    }
    if (i < bytes.size() && bytes[i] == sep) {
      ++i;
      continue;
    }
    break;
  }
  if (i < bytes.size()) {
    i += bytes[i] == '\r' ? 2 : 1;
    ++line;
  }
  row->cells.resize(cells);
  *end = i;
  *lines = line;
  return has_text ? 1 : 2;
}

bool CsvReader::next(CsvRow* row) {
  for (;;) {
    if (!fault_.empty()) return false;
    if (pos_ >= held_.size() && !fill()) return false;
    size_t end = 0;
    int lines = 0;
    int got = parse_row(row, &end, &lines);
    size_t held = got == -1 ? held_.size() - pos_ : end - pos_;
    // The row's own bytes: its line end, LF or CR LF alike, is no part of it.
    // A CR last among the bytes held may be the first half of one.
    if (got > 0 && held > 0 && held_[end - 1] == '\n') held -= held > 1 && held_[end - 2] == '\r' ? 2 : 1;
    if (got == -1 && held > 0 && held_.back() == '\r') --held;
    if (got != 0 && held > CSV_ROW_MAX) {
      fault_ = platform::crt_format("row %d: a line of more than %d bytes; no table has rows this long", line_,
                                    static_cast<int>(CSV_ROW_MAX));
      return false;
    }
    if (got == -1) {
      fill();
      continue;
    }
    if (got == 0) return false;
    row->line = line_;
    line_ += lines;
    pos_ = end;
    if (got == 1) return true;
  }
}

}  // namespace corvid
