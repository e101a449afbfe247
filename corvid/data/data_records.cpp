#include "corvid/data/data_records.h"

#include <string>

#include "platform/pc/crt_format.h"
#include "platform/pc/keys.h"
#include "platform/pc/utf8_text.h"

namespace corvid {

namespace {

// 79 characters, the line feed included; a longer line is cut there and has
// no line feed, which makes it a bad record like a last line without one.
constexpr int LINE_SIZE = 80;

// Reads one line; RECORD_GOOD when it ends with its line feed.
int read_record_line(platform::DosFileReader& file, char* line) {
  int n = file.read_line(line, LINE_SIZE);
  if (n == 0) return RECORD_END;
  return line[n - 1] == '\n' ? RECORD_GOOD : RECORD_BAD;
}

bool is_space(char c) { return platform::crt_is_space(static_cast<unsigned char>(c)); }

}  // namespace

int read_text_record(platform::DosFileReader& file, char* label, double* y) {
  char line[LINE_SIZE];
  int status = read_record_line(file, line);
  if (status != RECORD_GOOD) return status;
  const char* p = line;
  while (is_space(*p)) ++p;
  if (*p != '"') return RECORD_BAD;
  ++p;
  int n = 0;
  while (*p != '\0' && *p != '"' && n < LABEL_MAX) label[n++] = *p++;
  label[n] = '\0';
  while (*p != '\0' && *p != '"') ++p;  // a longer label keeps its first 20
  if (*p != '"') return RECORD_BAD;
  ++p;
  while (is_space(*p) || *p == ',') ++p;
  return platform::crt_scan_double(p, y) ? RECORD_GOOD : RECORD_BAD;
}

int read_numeric_record(platform::DosFileReader& file, double* x, double* y) {
  char line[LINE_SIZE];
  int status = read_record_line(file, line);
  if (status != RECORD_GOOD) return status;
  for (char* p = line; *p != '\0'; ++p)
    if (*p == ',') *p = ' ';
  const char* rest = nullptr;
  if (!platform::crt_scan_double(line, x, &rest)) return RECORD_BAD;
  return platform::crt_scan_double(rest, y) ? RECORD_GOOD : RECORD_BAD;
}

bool open_data_file(platform::DosFileReader& file, std::string_view name, int* unmapped_line) {
  *unmapped_line = 0;
  std::string bytes;
  if (!platform::dos_read_whole_file(name, FILE_READ_MAX, &bytes)) return false;
  // What follows a Ctrl-Z is no part of the text, whatever it holds.
  std::string_view text(bytes);
  text = text.substr(0, text.find(platform::CTRL_Z));
  if (platform::is_utf8_beyond_ascii(text)) {
    platform::Cp437Text mapped = platform::utf8_to_cp437(text);
    *unmapped_line = mapped.first_unmapped_line;
    file.open_bytes(mapped.bytes);
  } else {
    file.open_bytes(bytes);
  }
  return true;
}

DataFileRead read_data_file(platform::DosFileReader& file, DataSet& set) {
  DataFileRead result{0, false, false};
  while (result.count < MAX_POINTS) {
    DataPoint& point = set.points[result.count];
    int status = set.kind == KIND_TEXT_NUMERIC ? read_text_record(file, point.label, &point.y)
                                               : read_numeric_record(file, &point.x, &point.y);
    if (status == RECORD_END) return result;
    if (status == RECORD_BAD) {
      result.bad_record = true;
      return result;
    }
    ++result.count;
  }
  result.full = true;
  return result;
}

}  // namespace corvid
