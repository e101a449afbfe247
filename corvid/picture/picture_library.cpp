// The whole of the picture library that corvid and penplot load for a PNG
// (penplot/picture/picture_maker.h): penplot's make_picture, with cairo, under a C
// name that dlsym finds.
#include <type_traits>

#include "penplot/picture/picture_maker.h"
#include "penplot/picture/plot_picture.h"

extern "C" __attribute__((visibility("default"))) bool corvid_make_picture(const penplot::PlotCommands& commands,
                                                                           const penplot::PictureOptions& options,
                                                                           std::string* bytes,
                                                                           penplot::PictureReport* report,
                                                                           std::string* error) {
  return penplot::make_picture(commands, options, bytes, report, error);
}

// The loader takes the entry by the type the header names.
static_assert(std::is_same_v<decltype(&corvid_make_picture), penplot::MakePicture>);
