#include "install/program_path.h"

namespace install {

char path[80] = "";

}  // namespace install
