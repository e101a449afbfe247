// Save and Xtract: the whole chart state to a save file and back.
#pragma once

namespace corvid {

void save_command();
void xtract_command();

}  // namespace corvid
