#include "penplot/device_streams/hpgl_syntax.h"

#include <algorithm>
#include <cctype>

namespace penplot {

namespace {

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool HpglScanner::number(double* value) {
  std::size_t p = pos_;
  bool negative = false;
  if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) negative = s_[p++] == '-';
  double v = 0;
  bool digits = false;
  while (p < s_.size() && is_digit(s_[p])) {
    v = std::min(v * 10 + (s_[p++] - '0'), HPGL_NUMBER_LIMIT);
    digits = true;
  }
  if (p < s_.size() && s_[p] == '.') {
    ++p;
    double scale = 0.1;
    while (p < s_.size() && is_digit(s_[p])) {
      v += (s_[p++] - '0') * scale;
      scale /= 10;
      digits = true;
    }
  }
  if (!digits) return false;
  pos_ = p;
  *value = negative ? -v : v;
  return true;
}

void HpglScanner::read_numbers(HpglInstruction* out) {
  while (pos_ < s_.size()) {
    const char c = s_[pos_];
    if (is_separator(c)) {
      ++pos_;
    } else if (c == ';') {
      ++pos_;
      out->ended = true;
      return;
    } else if (is_letter(c) || c == '\x1b') {
      return;
    } else {
      double v;
      if (number(&v)) {
        out->numbers.push_back(v);
      } else {
        out->bad_parameter = true;
        ++pos_;
      }
    }
  }
}

bool HpglScanner::next(HpglInstruction* out) {
  *out = HpglInstruction();
  while (pos_ < s_.size() && !is_letter(s_[pos_]) && s_[pos_] != '\x1b') ++pos_;
  if (pos_ >= s_.size()) return false;
  out->at = pos_;
  if (s_[pos_] == '\x1b') {
    // ESC . x and its parameters, up to the ':' that may end them.
    ++pos_;
    std::string name = "ESC ";
    if (pos_ < s_.size()) name += s_[pos_++];
    if (pos_ < s_.size() && name == "ESC .") name += s_[pos_++];
    while (pos_ < s_.size() && (is_digit(s_[pos_]) || s_[pos_] == ';' || s_[pos_] == ' ')) ++pos_;
    if (pos_ < s_.size() && s_[pos_] == ':') ++pos_;
    out->name = name;
    return true;
  }
  if (pos_ + 1 >= s_.size() || !is_letter(s_[pos_ + 1])) {
    // A letter alone is no mnemonic: passed over as one.
    out->name = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))));
    ++pos_;
    out->bad_parameter = true;
    return true;
  }
  out->name = {static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))),
               static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_ + 1])))};
  pos_ += 2;
  if (out->name == "LB") {
    std::size_t end = s_.find(terminator_, pos_);
    out->ended = end != std::string_view::npos;
    if (end == std::string_view::npos) end = s_.size();
    out->text = std::string(s_.substr(pos_, end - pos_));
    pos_ = std::min(end + 1, s_.size());
  } else if (out->name == "DT") {
    // The terminator is the character after the mnemonic; ';' there puts
    // ETX back. A mode may follow it.
    if (pos_ < s_.size() && s_[pos_] != ';') out->text = std::string(1, s_[pos_++]);
    if (pos_ < s_.size() && s_[pos_] == ',') {
      read_numbers(out);
    } else if (pos_ < s_.size() && s_[pos_] == ';') {
      ++pos_;
      out->ended = true;
    }
  } else if (out->name == "PE") {
    std::size_t end = s_.find(';', pos_);
    out->ended = end != std::string_view::npos;
    if (end == std::string_view::npos) end = s_.size();
    out->text = std::string(s_.substr(pos_, end - pos_));
    pos_ = std::min(end + 1, s_.size());
  } else if (out->name == "CO") {
    while (pos_ < s_.size() && is_separator(s_[pos_])) ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '"') {
      std::size_t end = s_.find('"', pos_ + 1);
      pos_ = end == std::string_view::npos ? s_.size() : end + 1;
    }
    if (pos_ < s_.size() && s_[pos_] == ';') {
      ++pos_;
      out->ended = true;
    }
  } else {
    read_numbers(out);
  }
  return true;
}

}  // namespace penplot
