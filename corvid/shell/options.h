// The Options command and its screens.
#pragma once

namespace corvid {

void options_command();

}  // namespace corvid
