// libhersheyfont's header, which is C without C++ linkage markers.
#pragma once
extern "C" {
#include <hersheyfont.h>
}
