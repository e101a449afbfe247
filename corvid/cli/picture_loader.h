// Who draws --export's picture: penplot's own writers, linked in, for SVG
// and PDF; for a PNG the picture library (corvid/picture/picture_library.h),
// loaded the first time one is made.
#pragma once
#include <string>

#include "corvid/picture/picture_library.h"
#include "penplot/picture_format.h"

namespace corvid {

// The make_picture of the format, or nullptr with *error saying why the
// picture library could not be loaded.
MakePicture picture_maker(penplot::PictureFormat format, std::string* error);

}  // namespace corvid
