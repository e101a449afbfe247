// The driver library INSTALL.DLB as it lies in the file: the magic, a header
// in one of two forms, the table of contents (TOC) and the modules after it.
// The library builder writes it and install reads it by these offsets alone.
#pragma once
#include <cstdint>

namespace drivers {

constexpr char LIBRARY_MAGIC[] = "DRVLIB";
constexpr unsigned LIBRARY_MAGIC_SIZE = 6;

// Where the TOC size word stands: right after the magic in the old form,
// after a header of library texts in the new.
constexpr unsigned OLD_TOC_OFFSET = 6;
constexpr unsigned NEW_TOC_OFFSET = 390;
// The header area read after the magic in both forms; an old-form library
// is at least this long, padded with zeros.
constexpr unsigned HEADER_AREA = 202;
constexpr unsigned OLD_HEADER_READ = LIBRARY_MAGIC_SIZE + HEADER_AREA;

// The new form is told by its first three words after the magic.
constexpr unsigned NEW_FORM_WORDS[3] = {150, 46, 0};

// The new form's texts: file offset and width, each ended early by a NUL.
constexpr unsigned HDR_FIRST_TEXT = 105, HDR_FIRST_WIDTH = 6;
constexpr unsigned HDR_SECOND_TEXT = 121, HDR_SECOND_WIDTH = 4;
constexpr unsigned HDR_VERSION = 128, HDR_VERSION_WIDTH = 2;

// A tocitem: its fixed fields, then its device names, each ended by a NUL;
// a size word of 0 ends the TOC.
constexpr unsigned TOCITEM_SIZE = 0;    // word: the item's length in bytes
constexpr unsigned TOCITEM_FNAME = 2;   // 8 bytes: the module's name
constexpr unsigned TOCITEM_FNAME_LEN = 8;
constexpr unsigned TOCITEM_FLAGS = 10;  // word
constexpr unsigned TOCITEM_NDRV = 12;   // word: how many names follow
constexpr unsigned TOCITEM_DRVPOS = 14; // double word: the module's file offset
constexpr unsigned TOCITEM_DRVSIZ = 18; // word: the module's length
constexpr unsigned TOCITEM_NAMES = 20;

}  // namespace drivers
