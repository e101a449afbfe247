#include "corvid/shell/options.h"

namespace corvid {

void options_command() {}

}  // namespace corvid
