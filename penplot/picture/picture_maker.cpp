#include "penplot/picture/picture_maker.h"

#include <dlfcn.h>
#include <unistd.h>

#include "penplot/picture/vector_picture.h"
#include "platform/pc/dos_names.h"

// The private folder as seen from the programs' own, set by the build.
#ifndef CORVID_PICTURE_DIR_FROM_BIN
#define CORVID_PICTURE_DIR_FROM_BIN "../lib/corvid"
#endif

namespace penplot {
namespace {

MakePicture load_library(std::string* error) {
  static MakePicture loaded = nullptr;
  if (loaded) return loaded;
  std::string folder = platform::dos_program_directory();
  if (folder.empty()) folder = ".";
  const std::string places[] = {folder + "/" + PICTURE_LIBRARY_FILE,
                                folder + "/" CORVID_PICTURE_DIR_FROM_BIN "/" + PICTURE_LIBRARY_FILE};
  std::string why;
  for (const std::string& place : places) {
    if (access(place.c_str(), F_OK) != 0) continue;
    // Bound lazily: cairo's two dozen libraries have thousands of entries,
    // of which a picture calls a few.
    void* library = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
      why = dlerror();
      continue;
    }
    loaded = reinterpret_cast<MakePicture>(dlsym(library, PICTURE_LIBRARY_ENTRY));
    if (loaded) return loaded;
    why = place + ": no " + PICTURE_LIBRARY_ENTRY;
  }
  *error = "can't load the picture library " + std::string(PICTURE_LIBRARY_FILE) + ": " +
           (why.empty() ? "not beside the program nor in " + folder + "/" CORVID_PICTURE_DIR_FROM_BIN : why);
  return nullptr;
}

}  // namespace

MakePicture picture_maker(PictureFormat format, std::string* error) {
  if (format_row(format).write_vector) return &make_vector_picture;
  return load_library(error);
}

}  // namespace penplot
