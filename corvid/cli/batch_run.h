// corvid without a screen: the plot file or a picture of a save file or a
// CSV file, or a CSV file's data into a save file. Messages go to standard error.
#pragma once
#include <cstdio>

#include "corvid/cli/command_line.h"
#include "penplot/picture/plot_picture.h"

namespace corvid {

// Exit statuses, as penplot's: 0 done, 1 the output could not be written,
// 2 an input cannot be read or is refused, or the chart cannot be drawn
// from it. No output file is left but a whole one.
constexpr int BATCH_DONE = 0;
constexpr int BATCH_NOT_WRITTEN = 1;
constexpr int BATCH_FAILED = 2;

// For RunMode::Plot, RunMode::Export and RunMode::SaveCsv. --export draws
// through make_picture, or penplot's own when it is nullptr. The
// plot file of -o - goes to out.
int run_batch(const CommandLine& command, std::FILE* messages, penplot::MakePicture make_picture = nullptr,
              std::FILE* out = stdout);

// "corvid: NAME: TEXT" on a line of its own.
void report_file_message(std::FILE* messages, const std::string& name, const std::string& text);

}  // namespace corvid
