/*
 * Chooses the function that draws an exported picture. Every format but PNG gets the linked-in
 * vector writer at once; PNG needs a shared library, looked for in two places relative to the
 * running program.
 */
#include "corvid/cli/picture_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "penplot/vector_picture.h"

#ifndef CORVID_PICTURE_DIR_FROM_BIN
// Must be a string literal, as it is joined to its neighbours at compile time; from /usr/bin it
// leads to /usr/lib/corvid.
#define CORVID_PICTURE_DIR_FROM_BIN "../lib/corvid"
#endif

namespace corvid {

namespace {

std::string program_folder() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the length n bounds the string.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/'));
}

MakePicture load_make_picture(std::string* error) {
  // Only success is kept: after a failure the next call searches again.
  static MakePicture loaded = nullptr;
  if (loaded) return loaded;
  const std::string folder = program_folder();
  // Beside the program in the build tree; in the private folder once installed.
  const std::string places[] = {folder + "/" + PICTURE_LIBRARY_FILE,
                                folder + "/" CORVID_PICTURE_DIR_FROM_BIN "/" + PICTURE_LIBRARY_FILE};
  std::string why;
  for (const std::string& place : places) {
    // Skipping an absent file leaves why empty, which selects the "not beside the program"
    // message.
    if (access(place.c_str(), F_OK) != 0) continue;
    void* library = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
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

MakePicture picture_maker(penplot::PictureFormat format, std::string* error) {
  if (format != penplot::PictureFormat::PNG) return &penplot::make_vector_picture;
  return load_make_picture(error);
}

}  // namespace corvid
