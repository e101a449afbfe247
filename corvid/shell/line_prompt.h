// Every question corvid asks in words: a prompt at a fixed cell and one line
// typed right after it.
#pragma once
#include <cstdint>

namespace corvid {

// Writes the prompt, lets the user type at most min(size, 81) - 1
// characters after it, stores them zero-terminated in dest (room for size
// bytes) and puts the cursor back. Returns the code of the first typed
// character, or 13 when the line is empty.
int16_t prompt_line(int row, int col, uint8_t attr, const char* prompt, char* dest, int size);

// prompt_line for a text that the save file keeps between double quotes with
// no escape (titles, legend titles, the symbol set, point labels): a double
// quote would end the text there and a Ctrl-Z would end the file, so both are
// refused with a beep like a character past the limit. Where a leading
// Ctrl-Z is the caller's end-of-input mark, ctrl_z_first lets it through as
// the first character only.
int16_t prompt_stored_text(int row, int col, uint8_t attr, const char* prompt, char* dest, int size,
                           bool ctrl_z_first = false);

// File names are typed into a field of FILE_NAME_TYPED_SIZE (14 characters
// and the zero byte) and kept with room for a four-character extension.
constexpr int FILE_NAME_TYPED_SIZE = 15;
constexpr int FILE_NAME_SIZE = FILE_NAME_TYPED_SIZE + 4;

// A file name without a period anywhere, even in a directory part, gets the
// extension (".DAT", ".SAV", ".PLT", ".SYM"), as much of it as the buffer of
// size bytes holds.
void add_default_extension(char* name, int size, const char* extension);

// How a file name is typed: as any line, or as a text the save file keeps
// between quotes (the symbol set's name).
enum class FileNameText { Line, Stored };

// Blanks the prompt rows, asks for a file name on the prompt row and gives it
// the command's extension when it has none.
void ask_file_name(const char* prompt, const char* extension, char (&name)[FILE_NAME_SIZE],
                   FileNameText text = FileNameText::Line);

}  // namespace corvid
