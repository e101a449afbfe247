/*
 * Reads numbers and quoted strings from a save file one character at a time, with a stack of
 * returned characters that get empties before it reads the file again. A number is gathered as a
 * token and scanned, and what the scan did not use goes back for the next field. A failed scan
 * stalls all later number reads; read_quoted_string calls resume_numbers before it seeks its
 * opening quote.
 */
#include "corvid/data/save_fields.h"

#include "platform/pc/crt_format.h"

namespace corvid {

namespace {

bool may_be_in_number(int c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// A number longer than this is not one the programs wrote; the rest of it is
// left for the next field.
constexpr size_t TOKEN_MAX = 400;

}  // namespace

int SaveFieldReader::get() {
  if (!given_back_.empty()) {
    int c = static_cast<unsigned char>(given_back_.back());
    given_back_.pop_back();
    return c;
  }
  return file_.get();
}

void SaveFieldReader::give_back(const std::string& text, size_t from) {
  // Pushed last to first, so that the stack yields them in file order.
  for (size_t i = text.size(); i > from; --i) given_back_.push_back(text[i - 1]);
}

std::string SaveFieldReader::number_token() {
  int c = get();
  while (c >= 0 && platform::crt_is_space(c)) c = get();
  std::string token;
  while (c >= 0 && may_be_in_number(c) && token.size() < TOKEN_MAX) {
    token.push_back(static_cast<char>(c));
    c = get();
  }
  // This goes back before any of the token does, and so comes out after it.
  if (c >= 0) given_back_.push_back(static_cast<char>(c));
  return token;
}

template <typename T>
bool SaveFieldReader::read_number(T* value, bool (*scan)(const char*, T*, const char**)) {
  if (stalled_) return false;
  std::string token = number_token();
  const char* end = nullptr;
  if (!scan(token.c_str(), value, &end)) {
    give_back(token, 0);
    stalled_ = true;
    return false;
  }
  give_back(token, static_cast<size_t>(end - token.c_str()));
  return true;
}

bool SaveFieldReader::read_int(int16_t* value) { return read_number(value, platform::crt_scan_int); }

bool SaveFieldReader::read_double(double* value) {
  return read_number(value, platform::crt_scan_double);
}

bool read_quoted_string(SaveFieldReader& file, int size, char* dest) {
  file.resume_numbers();
  int c;
  do {
    c = file.get();
    if (c < 0) return false;
  } while (c != '"');
  int n = 0;
  for (;;) {
    c = file.get();
    if (c < 0 || c == '"') break;
    // Characters past the room are read but not stored, so the next field starts after the closing
    // quote.
    if (n < size - 1) dest[n++] = static_cast<char>(c);
  }
  if (size > 0) dest[n] = '\0';
  return c == '"';
}

}  // namespace corvid
