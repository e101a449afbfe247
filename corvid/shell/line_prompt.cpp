/*
 * Asks for one typed line at a fixed cell and hands it back as a C string. Both prompt functions
 * go through ask and differ only in the characters they refuse; ask_file_name adds the default
 * extension to what was typed. The line passes through one static buffer, so a call must finish
 * before the next begins.
 */
#include "corvid/shell/line_prompt.h"

#include <cstring>

#include "corvid/shell/console.h"
#include "platform/pc/line_input.h"

namespace corvid {

namespace {
// The line-input service's buffer: shared by all calls, which never overlap.
char line_buffer[82];

int16_t ask(int row, int col, uint8_t attr, const char* prompt, char* dest, int size,
               const char* refused, const char* refused_after_first) {
  con_write(row, col, attr, prompt);
  platform::TextScreen& screen = console_host().screen();
  // The cursor is moved to stand right after the prompt while the user types, so its old place is
  // kept and restored at the end.
  int saved_row = screen.cursor_row();
  int saved_col = screen.cursor_col();
  con_set_cursor(row, col + static_cast<int>(std::strlen(prompt)));
  int limit = size < 81 ? size : 81;
  int count = platform::dos_line_input(console_host(), limit, line_buffer, refused,
                                       refused_after_first);
  std::memcpy(dest, line_buffer, static_cast<size_t>(count));
  dest[count] = '\0';
  con_set_cursor(saved_row, saved_col);
  // The cast keeps a first character above 127 from coming back negative.
  return count == 0 ? 13 : static_cast<uint8_t>(dest[0]);
}

}  // namespace

void add_default_extension(char* name, int size, const char* extension) {
  if (std::strchr(name, '.') != nullptr) return;
  int n = static_cast<int>(std::strlen(name));
  // The last byte is kept for the zero: with size 8, "REPORT" gains only the period. An empty name
  // becomes the extension alone.
  for (int i = 0; extension[i] != '\0' && n < size - 1; ++i) name[n++] = extension[i];
  name[n] = '\0';
}

void ask_file_name(const char* prompt, const char* extension, char (&name)[FILE_NAME_SIZE],
                   FileNameText text) {
  clear_prompt_rows();
  if (text == FileNameText::Stored)
    prompt_stored_text(PROMPT_ROW, 0, ATTR_BRIGHT, prompt, name, FILE_NAME_TYPED_SIZE);
  else
    prompt_line(PROMPT_ROW, 0, ATTR_BRIGHT, prompt, name, FILE_NAME_TYPED_SIZE);
  // The 14 characters that can be typed plus ".PLT" make 18, so the zero byte just fits in the 19
  // of name.
  add_default_extension(name, FILE_NAME_SIZE, extension);
}

int16_t prompt_line(int row, int col, uint8_t attr, const char* text, char* dest, int size) {
  return ask(row, col, attr, text, dest, size, nullptr, nullptr);
}

int16_t prompt_stored_text(int row, int col, uint8_t attr, const char* text, char* dest, int size,
                           bool ctrl_z_first) {
  return ctrl_z_first ? ask(row, col, attr, text, dest, size, "\"", "\x1A")
                      : ask(row, col, attr, text, dest, size, "\"\x1A", nullptr);
}

}  // namespace corvid
