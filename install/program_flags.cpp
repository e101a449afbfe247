#include "install/program_flags.h"

namespace install {

uint16_t flags = 0;

}  // namespace install
