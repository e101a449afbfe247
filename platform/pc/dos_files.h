// Files as the DOS programs saw them, on the host: typed names, text and
// binary reading, replacing a file safely. See each header.
#pragma once
#include "platform/pc/dos_file_reader.h"
#include "platform/pc/dos_file_writer.h"
#include "platform/pc/dos_names.h"
