// corvid without a screen: the plot file or a picture of a save file or a
// CSV file, or a CSV file's data into a save file. Messages go to standard error.
#pragma once
#include <cstdio>

#include "corvid/cli/command_line.h"
#include "penplot/picture_maker.h"

namespace corvid {

// Exit statuses: 0 done, 2 when an input cannot be read or is refused, or
// the output cannot be written (no output file is then left).
constexpr int BATCH_DONE = 0;
constexpr int BATCH_FAILED = 2;

// For RunMode::Plot, RunMode::Export and RunMode::SaveCsv. --export draws
// through make_picture, or penplot's picture_maker when it is nullptr.
int run_batch(const CommandLine& command, std::FILE* messages, penplot::MakePicture make_picture = nullptr);

// "corvid: NAME: TEXT" on a line of its own.
void report_file_message(std::FILE* messages, const std::string& name, const std::string& text);

}  // namespace corvid
