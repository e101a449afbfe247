#include "corvid/data/save_file.h"

namespace corvid {

void save_command() {}
void xtract_command() {}

}  // namespace corvid
