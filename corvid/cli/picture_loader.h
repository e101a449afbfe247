// Finds and loads the picture library (corvid/picture/picture_library.h)
// the first time --export needs it.
#pragma once
#include <string>

#include "corvid/picture/picture_library.h"

namespace corvid {

// The library's make_picture, or nullptr with *error saying what failed.
MakePicture load_make_picture(std::string* error);

}  // namespace corvid
