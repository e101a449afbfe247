#include "penplot/plot_file/plot_file_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "penplot/plot_file/file_problem.h"
#include "penplot/plot_file/plot_numbers.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"

namespace penplot {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view skip_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view next_token(std::string_view* rest) {
  *rest = skip_blanks(*rest);
  std::size_t end = 0;
  while (end < rest->size() && !is_blank((*rest)[end])) ++end;
  std::string_view token = rest->substr(0, end);
  rest->remove_prefix(end);
  return token;
}

bool names_infinity_or_nan(std::string_view token) {
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
  auto starts = [&](const char* word) {
    if (token.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
      if ((token[i] | 0x20) != word[i]) return false;
    return true;
  };
  return starts("inf") || starts("nan");
}

// The token as [-+]digits[.digits] with at most 15 digits and no exponent,
// which is how the writer writes every number: the digits are then an
// integer N held exactly, and N / 10^k (10^k exact too) is the quotient
// correctly rounded, which is what strtod gives for the decimal. False for
// any other text, which goes the general way.
bool read_plain_decimal(std::string_view token, double* value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = token.data();
  const char* const end = p + token.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  // The digits before the point and after it, as one integer (which past 15
  // digits is refused below, whatever it wrapped to).
  uint64_t n = 0;
  auto digits_from = [&](const char* from) {
    while (p < end && static_cast<unsigned char>(*p - '0') <= 9) n = n * 10 + static_cast<uint64_t>(*p++ - '0');
    return static_cast<int>(p - from);
  };
  int digits = digits_from(p), decimals = 0;
  if (p < end && *p == '.') {
    ++p;
    decimals = digits_from(p);
    digits += decimals;
  }
  if (p != end || digits == 0 || digits > 15) return false;
  const double v = static_cast<double>(n) / kPowers[decimals];
  *value = negative ? -v : v;
  return true;
}

// A whole token in the number grammar of the data files, finite.
bool read_number(std::string_view token, double* value, std::string* why) {
  if (read_plain_decimal(token, value)) return true;
  std::string text(token);
  const char* end = nullptr;
  double v;
  if (!platform::crt_scan_double(text.c_str(), &v, &end) || *end != '\0') {
    if (names_infinity_or_nan(token))
      *why = plot_not_finite_refusal(text);
    else
      *why = "a number that does not read: \"" + text + "\"";
    return false;
  }
  // The reader holds a number beyond a double's range at the largest one.
  if (std::fabs(v) >= DBL_MAX) {
    *why = plot_not_finite_refusal(text);
    return false;
  }
  *value = v;
  return true;
}

// count numbers after the keyword; what follows them is left in *rest.
bool read_numbers(std::string_view keyword, std::string_view* rest, int count, double* values,
                  std::string* why) {
  for (int i = 0; i < count; ++i) {
    std::string_view token = next_token(rest);
    if (token.empty() || token.front() == '"') {
      *why = std::string(keyword) + " needs " + std::to_string(count) + " numbers, found " +
             std::to_string(i);
      return false;
    }
    if (!read_number(token, &values[i], why)) return false;
  }
  return true;
}

bool check_coordinates(const double* xy, std::string* why) {
  for (int i = 0; i < 2; ++i) {
    if (!plot_coordinate_in_bounds(xy[i])) {
      *why = plot_coordinate_refusal(xy[i]);
      return false;
    }
  }
  return true;
}

// The quoted text that ends the line. Plot files write texts without
// escapes, so a text holding a quote is taken up to the line's last quote.
bool read_quoted(std::string_view keyword, std::string_view rest, std::string* text, std::string* why) {
  rest = skip_blanks(rest);
  if (rest.empty() || rest.front() != '"') {
    *why = std::string(keyword) + " needs a text in double quotes";
    return false;
  }
  std::size_t close = rest.rfind('"');
  if (close == 0) {
    *why = "a missing quote at the end of the text";
    return false;
  }
  if (!skip_blanks(rest.substr(close + 1)).empty()) {
    *why = "more after the closing quote";
    return false;
  }
  *text = std::string(rest.substr(1, close - 1));
  return true;
}

// A pen's number: digits only, as the writer writes it, from 1 to the most
// pens a device may hold.
bool read_pen(std::string_view* rest, int* pen, std::string* why) {
  std::string_view token = next_token(rest);
  const std::string wanted = "SP needs a pen number from 1 to " + std::to_string(MAX_PEN);
  if (token.empty()) {
    *why = wanted;
    return false;
  }
  long n = 0;
  for (char c : token) {
    if (c < '0' || c > '9' || n > MAX_PEN) {
      n = -1;
      break;
    }
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > MAX_PEN) {
    *why = wanted + ", not \"" + std::string(token.substr(0, 20)) + "\"";
    return false;
  }
  *pen = static_cast<int>(n);
  return true;
}

bool at_end(std::string_view keyword, std::string_view rest, std::string* why) {
  if (skip_blanks(rest).empty()) return true;
  *why = "more after the numbers of " + std::string(keyword);
  return false;
}

// A pen line as the writer writes it, "MA x y" or "PA x y" with one blank
// before each number, plain decimals within the bounds and nothing after,
// read without the general tokenizing: most of a long plot's lines. False
// for any other line, which the general reading then takes (and refuses
// where it must).
bool read_pen_line(std::string_view line, PlotCommands* commands) {
  if (line.size() < 7 || line[1] != 'A' || line[2] != ' ' || (line[0] != 'M' && line[0] != 'P')) return false;
  const std::string_view numbers = line.substr(3);
  const std::size_t blank = numbers.find(' ');
  double xy[2];
  if (blank == std::string_view::npos || !read_plain_decimal(numbers.substr(0, blank), &xy[0]) ||
      !read_plain_decimal(numbers.substr(blank + 1), &xy[1]) || !plot_coordinate_in_bounds(xy[0]) ||
      !plot_coordinate_in_bounds(xy[1]))
    return false;
  if (line[0] == 'M')
    commands->move(xy[0], xy[1]);
  else
    commands->draw(xy[0], xy[1]);
  return true;
}

}  // namespace

bool parse_plot_line(std::string_view line, PlotCommands* commands, std::string* why) {
  std::string_view rest = line;
  if (skip_blanks(rest).empty()) return true;
  std::string_view keyword = next_token(&rest);
  if (keyword == "SS") {
    std::string name;
    if (!read_quoted(keyword, rest, &name, why)) return false;
    commands->symbol_set(name);
    return true;
  }
  if (keyword == "MA" || keyword == "PA") {
    double xy[2];
    if (!read_numbers(keyword, &rest, 2, xy, why) || !at_end(keyword, rest, why) ||
        !check_coordinates(xy, why))
      return false;
    if (keyword == "MA")
      commands->move(xy[0], xy[1]);
    else
      commands->draw(xy[0], xy[1]);
    return true;
  }
  if (keyword == "PS") {
    double v[4];
    std::string text;
    if (!read_numbers(keyword, &rest, 4, v, why) || !check_coordinates(v, why)) return false;
    if (!(v[2] > 0) || v[2] > PLOT_MAX_TEXT_HEIGHT) {
      *why = platform::crt_format("a text height outside 0 to %.0f inches: %.3f", PLOT_MAX_TEXT_HEIGHT, v[2]);
      return false;
    }
    if (!read_quoted(keyword, rest, &text, why)) return false;
    commands->text(v[0], v[1], v[2], v[3], text);
    return true;
  }
  if (keyword == "SP") {
    int pen = 0;
    if (!read_pen(&rest, &pen, why)) return false;
    if (!skip_blanks(rest).empty()) {
      *why = "more after the pen number of SP";
      return false;
    }
    commands->pen(pen);
    return true;
  }
  std::string shown(keyword.substr(0, 20));
  *why = "unknown keyword \"" + shown + "\"";
  return false;
}

namespace {

// A text or symbol set name whose line holds only its opening quote goes on
// in the next line: a line feed typed into a title is written with the
// file's line ends, as the plot files always had it.
bool opens_a_text_only(std::string_view line) {
  std::string_view rest = line;
  std::string_view keyword = next_token(&rest);
  if (keyword != "PS" && keyword != "SS") return false;
  std::size_t quote = rest.find('"');
  return quote != std::string_view::npos && rest.find('"', quote + 1) == std::string_view::npos;
}

// The file's lines as its text-mode reading gives them: a Ctrl-Z ends the
// file, a CR directly before a LF goes with it, and a line's last CR, kept
// by that folding ("\r\r\n") or ending the file, is dropped as well.
class PlotLines {
 public:
  PlotLines(std::string_view bytes, const std::string& name, std::string* error)
      : rest_(bytes.substr(0, bytes.find('\x1a'))), name_(name), error_(error) {}

  // How many lines the file may hold at most: one a line end, and the last.
  std::size_t most_lines() const {
    return static_cast<std::size_t>(std::count(rest_.begin(), rest_.end(), '\n')) + 1;
  }
  // Whether the last line given was ended by a line end, not the file's.
  bool ended_by_newline() const { return newline_; }
  long number() const { return number_; }

  // The next line, without its end; false past the last or on an error.
  bool next(std::string_view* line) {
    if (rest_.empty()) return false;
    std::size_t end = rest_.find('\n');
    newline_ = end != std::string_view::npos;
    std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(newline_ ? end + 1 : rest_.size());
    if (newline_ && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() > PLOT_MAX_LINE_BYTES) {
      *error_ = name_ + ":" + std::to_string(number_ + 1) + ": a line longer than " +
                std::to_string(PLOT_MAX_LINE_BYTES) + " characters";
      return false;
    }
    if (++number_ > PLOT_MAX_LINES) {
      *error_ = name_ + ": more than " + std::to_string(PLOT_MAX_LINES) + " lines";
      return false;
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    *line = text;
    return true;
  }

 private:
  std::string_view rest_;
  const std::string& name_;
  std::string* error_;
  long number_ = 0;
  bool newline_ = false;
};

bool read_plot_lines(std::string_view bytes, const std::string& name, PlotCommands* commands,
                     std::string* error) {
  PlotLines lines(bytes, name, error);
  commands->reserve(commands->size() + std::min<std::size_t>(lines.most_lines(), PLOT_MAX_LINES));
  std::string_view line, more;
  std::string joined;
  std::size_t text_chars = 0;
  while (lines.next(&line)) {
    if (read_pen_line(line, commands)) {
      if (!lines.ended_by_newline()) break;
      continue;
    }
    long first = lines.number();
    if (lines.ended_by_newline() && opens_a_text_only(line) && line.size() < PLOT_MAX_LINE_BYTES) {
      joined.assign(line);
      while (lines.ended_by_newline() && opens_a_text_only(joined) && joined.size() < PLOT_MAX_LINE_BYTES) {
        if (!lines.next(&more)) break;
        joined += '\n';
        joined += more;
        if (more.find('"') != std::string_view::npos) break;
      }
      line = joined;
    }
    if (!error->empty()) return false;
    std::string why;
    const std::size_t before = commands->list().size();
    if (!parse_plot_line(line, commands, &why)) {
      *error = name + ":" + std::to_string(first) + ": " + why;
      return false;
    }
    const bool text = commands->list().size() > before && commands->list().back().command == PenCommand::TEXT;
    if (text && (text_chars += commands->list().back().text().size()) > PLOT_MAX_TEXT_CHARS) {
      *error = name + ":" + std::to_string(first) + ": more than " + std::to_string(PLOT_MAX_TEXT_CHARS) +
               " characters of text in the file";
      return false;
    }
    if (!lines.ended_by_newline()) break;
  }
  return error->empty();
}

}  // namespace

bool read_plot_file(const std::string& name, PlotCommands* commands, std::string* error) {
  std::string bytes;
  if (!platform::dos_read_whole_file(name, PLOT_MAX_BYTES, &bytes)) {
    *error = name + ": " + file_problem(name, PLOT_MAX_BYTES);
    return false;
  }
  error->clear();
  return read_plot_lines(bytes, name, commands, error);
}

bool read_plot_bytes(std::string_view bytes, const std::string& name, PlotCommands* commands,
                     std::string* error) {
  error->clear();
  return read_plot_lines(bytes, name, commands, error);
}

}  // namespace penplot
