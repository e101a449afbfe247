#include "corvid/data/data_entry.h"

namespace corvid {

void input_command() {}

}  // namespace corvid
