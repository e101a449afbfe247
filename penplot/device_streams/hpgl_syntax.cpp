#include "penplot/device_streams/hpgl_syntax.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace penplot {

namespace {

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool HpglScanner::number(double* value) {
  std::size_t p = pos_;
  if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
  const std::size_t digits_from = p;
  while (p < s_.size() && is_digit(s_[p])) ++p;
  bool digits = p > digits_from;
  if (p < s_.size() && s_[p] == '.') {
    const std::size_t after = ++p;
    while (p < s_.size() && is_digit(s_[p])) ++p;
    digits = digits || p > after;
  }
  if (!digits) return false;
  // Only sign, digits and a point reach strtod, which rounds them as a
  // decimal is rounded; a number of more digits than any file needs is cut.
  char text[64];
  const std::size_t n = std::min<std::size_t>(p - pos_, sizeof text - 1);
  s_.copy(text, n, pos_);
  text[n] = 0;
  pos_ = p;
  *value = std::clamp(std::strtod(text, nullptr), -HPGL_NUMBER_LIMIT, HPGL_NUMBER_LIMIT);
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
    } else if (c == '"') {
      // A quoted string (BP's picture name, say) holds no instructions.
      const std::size_t end = s_.find('"', pos_ + 1);
      out->text =
          std::string(s_.substr(pos_ + 1, end == std::string_view::npos ? std::string_view::npos : end - pos_ - 1));
      pos_ = end == std::string_view::npos ? s_.size() : end + 1;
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
  while (pos_ < s_.size() && !is_letter(s_[pos_]) && s_[pos_] != '\x1b') {
    const char c = s_[pos_];
    if (first_stray_ == 0 && !is_separator(c) && c != ';' && c != '\f' && c != 0) first_stray_ = pos_ + 1;
    ++pos_;
  }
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
  } else if (out->name == "SM") {
    // The symbol drawn at each point, any character but ';'.
    if (pos_ < s_.size() && s_[pos_] != ';') out->text = std::string(1, s_[pos_++]);
    if (pos_ < s_.size() && s_[pos_] == ';') {
      ++pos_;
      out->ended = true;
    }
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
