#include "platform/pc/utf8_text.h"

#include "platform/pc/cp437.h"
#include "platform/pc/cp437_nearest.h"

namespace platform {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The character starting at bytes[i] and its length in bytes; length 0 when
// the bytes there are no valid UTF-8.
struct Decoded {
  char32_t ch;
  size_t length;
};

Decoded decode_at(std::string_view bytes, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  char32_t ch;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, ch = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, ch = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, ch = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (i + length > bytes.size()) return {0, 0};
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
    ch = (ch << 6) | (byte(i + k) & 0x3F);
  }
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {0, 0};
  return {ch, length};
}

}  // namespace

bool is_utf8_beyond_ascii(std::string_view bytes) {
  bool beyond = false;
  for (size_t i = 0; i < bytes.size();) {
    Decoded d = decode_at(bytes, i);
    if (d.length == 0) return false;
    if (d.length > 1) beyond = true;
    i += d.length;
  }
  return beyond;
}

namespace {

Cp437Text to_cp437(std::string_view utf8, bool nearest) {
  Cp437Text out;
  if (utf8.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) utf8.remove_prefix(BYTE_ORDER_MARK.size());
  out.bytes.reserve(utf8.size());
  int line = 1;
  for (size_t i = 0; i < utf8.size();) {
    Decoded d = decode_at(utf8, i);
    if (d.length == 0) d = {U'?', 1};  // only for a caller that did not check
    i += d.length;
    int code = d.length == 1 ? static_cast<int>(d.ch) : unicode_to_cp437(d.ch);
    // Below 128 a character is itself; the PC glyphs of the control codes
    // are not taken for the codes, which would be line ends and Ctrl-Z.
    if (d.length > 1 && code < 128) code = -1;
    if (code < 0 && nearest && (code = cp437_nearest(d.ch)) >= 0 && out.first_nearest_line == 0)
      out.first_nearest_line = line;
    if (code < 0) {
      if (out.first_unmapped_line == 0) out.first_unmapped_line = line;
      code = '?';
    }
    out.bytes.push_back(static_cast<char>(code));
    if (d.ch == U'\n') ++line;
  }
  return out;
}

}  // namespace

Cp437Text utf8_to_cp437(std::string_view utf8) { return to_cp437(utf8, false); }
Cp437Text utf8_to_cp437_nearest(std::string_view utf8) { return to_cp437(utf8, true); }

Cp437Text text_as_cp437(std::string_view bytes) {
  if (is_utf8_beyond_ascii(bytes)) return utf8_to_cp437(bytes);
  return Cp437Text{std::string(bytes), 0, 0};
}

Cp437Text text_as_cp437_nearest(std::string_view bytes) {
  if (is_utf8_beyond_ascii(bytes)) return utf8_to_cp437_nearest(bytes);
  return Cp437Text{std::string(bytes), 0, 0};
}

}  // namespace platform
