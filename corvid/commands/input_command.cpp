// The Input command: one data set filled anew from point 1, typed at the
// keyboard or read from a data file.
#include "corvid/commands/input_command.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "corvid/data/csv_data_file.h"
#include "corvid/data/data_records.h"
#include "corvid/shell/console.h"
#include "corvid/shell/line_prompt.h"
#include "corvid/shell/main_screen.h"
#include "corvid/shell/menu_tables.h"
#include "corvid/state/chart_state.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/keys.h"

namespace corvid {

namespace {

// Labels and values typed at the keyboard: 20 characters.
constexpr int ANSWER_SIZE = 21;

// One value typed on the help row. False when the answer begins with Ctrl-Z; a
// value holds nothing when no number could be read.
bool ask_value(const char* format, int point, int col, double* value, bool* converted) {
  std::string prompt = platform::crt_format(format, point);
  char answer[ANSWER_SIZE];
  if (prompt_line(HELP_ROW, col, ATTR_NORMAL, prompt.c_str(), answer, sizeof answer) == platform::CTRL_Z)
    return false;
  *converted = platform::crt_scan_double(answer, value);
  return true;
}

// What a point's first answer came to: the end of entry, nothing to keep
// (the point is asked again), or what the point's value follows.
enum class FirstAnswer { END, AGAIN, GIVEN };

// Points typed one after another on the help row, up to MAX_POINTS: `first`
// asks what comes before a point's value (its label, or its X), then the
// value is asked with `value_prompt`; a point counts once its value is a
// number. Returns the points typed.
template <typename AskFirst>
int keyboard_points(DataSet& ds, const char* value_prompt, AskFirst first) {
  int p = 0;
  while (p < MAX_POINTS) {
    DataPoint& point = ds.points[p];
    clear_row(HELP_ROW);
    const FirstAnswer answer = first(point, p);
    if (answer == FirstAnswer::END) break;
    if (answer == FirstAnswer::AGAIN) continue;
    bool converted = false;
    if (!ask_value(value_prompt, p + 1, 40, &point.y, &converted)) break;
    if (converted) ++p;
  }
  return p;
}

int keyboard_text_numeric(DataSet& ds) {
  return keyboard_points(ds, "Enter value for point %d: ", [](DataPoint& point, int p) {
    std::string prompt = platform::crt_format("Enter label for point %d: ", p + 1);
    // The label goes into a save file between quotes, so a quote cannot be
    // typed; a leading Ctrl-Z is the end of entry.
    if (prompt_stored_text(HELP_ROW, 0, ATTR_NORMAL, prompt.c_str(), point.label, LABEL_MAX + 1, true) ==
        platform::CTRL_Z)
      return FirstAnswer::END;
    return point.label[0] == '\0' ? FirstAnswer::AGAIN : FirstAnswer::GIVEN;
  });
}

int keyboard_numeric_numeric(DataSet& ds) {
  return keyboard_points(ds, "Enter Y value for point %d: ", [](DataPoint& point, int p) {
    bool converted = false;
    if (!ask_value("Enter X value for point %d: ", p + 1, 0, &point.x, &converted)) return FirstAnswer::END;
    return converted ? FirstAnswer::GIVEN : FirstAnswer::AGAIN;
  });
}

int keyboard_entry(DataSet& ds) {
  con_write(PROMPT_ROW, 0, ATTR_BRIGHT, "Type Ctrl Z <RET> when done...");
  return ds.kind == KIND_TEXT_NUMERIC ? keyboard_text_numeric(ds) : keyboard_numeric_numeric(ds);
}

void wait_for_key_on_help_row() {
  con_write(HELP_ROW, 0, ATTR_BRIGHT, "Press any key to continue...");
  read_key();
}

// A report of the file on the prompt row, a number one blank after it,
// answered on the help row.
void report(const char* text, const char* number = "") {
  clear_row(PROMPT_ROW);
  con_write(PROMPT_ROW, 0, ATTR_BRIGHT, text);
  con_write(PROMPT_ROW, static_cast<int>(std::strlen(text)) + 1, ATTR_BRIGHT, number);
  wait_for_key_on_help_row();
}

// Reads the records into the set from slot 0; returns the number read, or
// -1 when the file cannot be opened.
int data_file_entry(DataSet& ds) {
  char name[FILE_NAME_SIZE];
  ask_file_name("Enter the name of the data file [.DAT]: ", ".DAT", name);
  platform::DosFileReader file;
  int unmapped_line = 0;
  if (!open_data_file(file, name, &unmapped_line)) {
    show_message("Can't open input file...press any key to continue");
    return -1;
  }
  DataFileRead read = read_data_file(file, ds);
  int bad_record = read.count + 1;
  // A file whose first record is bad may be a CSV file, read as --csv reads
  // it; one that reads as records is records, as it always was.
  std::string bytes;
  if (read.bad_record && read.count == 0 && platform::dos_read_whole_file(name, FILE_READ_MAX, &bytes) &&
      looks_like_csv(bytes.substr(0, bytes.find(platform::CTRL_Z)))) {
    bytes.resize(std::min(bytes.size(), bytes.find(platform::CTRL_Z)));
    CsvDataFileRead csv = read_csv_data_file(bytes, ds);
    read = csv.read;
    bad_record = csv.bad_line;
    unmapped_line = csv.unmapped_line;
  }
  if (read.bad_record)
    report("Error reading record", platform::crt_format("%d", bad_record).c_str());
  if (read.full) report("Data set full: 100 points read");
  // Only a UTF-8 file can bring a character the program has no code for.
  if (unmapped_line != 0 && unmapped_line <= read.count)
    report("Characters without a code page 437 glyph read as ? in record",
           platform::crt_format("%d", unmapped_line).c_str());
  file.close();
  return read.count;
}

}  // namespace

void input_command(ChartState& state) {
  int16_t set = run_menu(0, SET_MENU_COUNT, set_menu);
  if (set < 0 || set >= DATA_SET_COUNT) return;
  int16_t source = run_menu(0, INPUT_MENU_COUNT, input_menu);
  if (source != 0 && source != 1) return;
  int16_t kind = run_menu(0, KIND_MENU_COUNT, kind_menu);
  if (kind != KIND_TEXT_NUMERIC && kind != KIND_NUMERIC_NUMERIC) return;
  DataSet& ds = state.data_sets[set];
  ds.kind = kind;
  clear_prompt_rows();
  int p = source == 0 ? keyboard_entry(ds) : data_file_entry(ds);
  if (p < 0) {
    // The set keeps its points, but its kind is the one just chosen, and
    // the main screen shows the kind of a set that holds points.
    show_setting(state, FIELD_SET_A + set);
    return;
  }
  ds.count = static_cast<int16_t>(p);
  clear_prompt_rows();
  con_write(PROMPT_ROW, 0, ATTR_BRIGHT,
            platform::crt_format("%d points read... Press any key to continue", p).c_str());
  read_key();
  show_setting(state, FIELD_SET_A + set);
}

}  // namespace corvid
