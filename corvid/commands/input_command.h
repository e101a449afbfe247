// The Input command: fills one data set from the keyboard or a data file.
#pragma once

namespace corvid {

void input_command();

}  // namespace corvid
