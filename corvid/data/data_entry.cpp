// The Input command: one data set filled anew from point 1, typed at the
// keyboard or read from a data file.
#include "corvid/data/data_entry.h"

#include <string>

#include "corvid/data/data_records.h"
#include "corvid/shell/chart_state.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/shell/main_screen.h"
#include "corvid/shell/menus.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"

namespace corvid {

namespace {

constexpr char CTRL_Z = 26;
// Labels and values typed at the keyboard: 20 characters.
constexpr int ANSWER_SIZE = 21;

void clear_row(int row) { con_fill(row, 0, 80, ATTR_NORMAL, ' '); }

// One value typed at row 21. False when the answer begins with Ctrl-Z; a
// value holds nothing when no number could be read.
bool ask_value(const char* format, int point, int col, double* value, bool* converted) {
  std::string prompt = platform::crt_format(format, point);
  char answer[ANSWER_SIZE];
  if (prompt_line(21, col, ATTR_NORMAL, prompt.c_str(), answer, sizeof answer) == CTRL_Z)
    return false;
  *converted = platform::crt_scan_double(answer, value);
  return true;
}

int keyboard_text_numeric(DataSet& ds) {
  int p = 0;
  while (p < MAX_POINTS) {
    DataPoint& point = ds.points[p];
    clear_row(21);
    std::string prompt = platform::crt_format("Enter label for point %d: ", p + 1);
    // The label goes into a save file between quotes, so a quote cannot be
    // typed; a leading Ctrl-Z is the end of entry.
    if (prompt_stored_text(21, 0, ATTR_NORMAL, prompt.c_str(), point.label, LABEL_MAX + 1, true) ==
        CTRL_Z)
      break;
    if (point.label[0] == '\0') continue;
    bool converted = false;
    if (!ask_value("Enter value for point %d: ", p + 1, 40, &point.y, &converted)) break;
    if (converted) ++p;
  }
  return p;
}

int keyboard_numeric_numeric(DataSet& ds) {
  int p = 0;
  while (p < MAX_POINTS) {
    DataPoint& point = ds.points[p];
    clear_row(21);
    bool converted = false;
    if (!ask_value("Enter X value for point %d: ", p + 1, 0, &point.x, &converted)) break;
    if (!converted) continue;
    if (!ask_value("Enter Y value for point %d: ", p + 1, 40, &point.y, &converted)) break;
    if (converted) ++p;
  }
  return p;
}

int keyboard_entry(DataSet& ds) {
  con_write(20, 0, ATTR_BRIGHT, "Type Ctrl Z <RET> when done...");
  return ds.kind == KIND_TEXT_NUMERIC ? keyboard_text_numeric(ds) : keyboard_numeric_numeric(ds);
}

void wait_for_key_on_row_21() {
  con_write(21, 0, ATTR_BRIGHT, "Press any key to continue...");
  read_key();
}

// Reads the records into the set from slot 0; returns the number read, or
// -1 when the file cannot be opened.
int data_file_entry(DataSet& ds) {
  char name[15 + 4];
  prompt_line(20, 0, ATTR_BRIGHT, "Enter the name of the data file [.DAT]: ", name, 15);
  add_default_extension(name, ".DAT");
  platform::DosFileReader file;
  if (!file.open(name, true, FILE_READ_MAX)) {
    show_message("Can't open input file...press any key to continue");
    return -1;
  }
  int p = 0;
  while (p < MAX_POINTS) {
    DataPoint& point = ds.points[p];
    int result = ds.kind == KIND_TEXT_NUMERIC ? read_text_record(file, point.label, &point.y)
                                               : read_numeric_record(file, &point.x, &point.y);
    if (result == RECORD_END) break;
    if (result == RECORD_BAD) {
      clear_row(20);
      con_write(20, 0, ATTR_BRIGHT, "Error reading record");
      con_write(20, 21, ATTR_BRIGHT, platform::crt_format("%d", p + 1).c_str());
      wait_for_key_on_row_21();
      break;
    }
    ++p;
  }
  if (p == MAX_POINTS) {
    clear_row(20);
    con_write(20, 0, ATTR_BRIGHT, "Data set full: 100 points read");
    wait_for_key_on_row_21();
  }
  file.close();
  return p;
}

}  // namespace

void input_command() {
  int16_t set = run_menu(0, SET_MENU_COUNT, set_menu);
  if (set < 0 || set >= DATA_SET_COUNT) return;
  int16_t source = run_menu(0, INPUT_MENU_COUNT, input_menu);
  if (source != 0 && source != 1) return;
  int16_t kind = run_menu(0, KIND_MENU_COUNT, kind_menu);
  if (kind != KIND_TEXT_NUMERIC && kind != KIND_NUMERIC_NUMERIC) return;
  DataSet& ds = data_sets[set];
  ds.kind = kind;
  clear_prompt_rows();
  int p = source == 0 ? keyboard_entry(ds) : data_file_entry(ds);
  if (p < 0) {
    // The set keeps its points, but its kind is the one just chosen, and
    // the main screen shows the kind of a set that holds points.
    show_setting(set);
    return;
  }
  ds.count = static_cast<int16_t>(p);
  clear_prompt_rows();
  con_write(20, 0, ATTR_BRIGHT,
            platform::crt_format("%d points read... Press any key to continue", p).c_str());
  read_key();
  show_setting(set);
}

}  // namespace corvid
