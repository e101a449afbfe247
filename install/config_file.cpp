/*
 * Names, loads and saves the configuration file. SetCnfName sets the name, CnfSpec joins it to the
 * directory for both reading and saving, and ReadPP and InstallPP move the image between that file
 * and the shared driver buffer, whose length is driversize. ReadPP sets no flag; InstallPP needs
 * FLAG_LOADED and FLAG_CHANGED both set, and clears the latter after writing.
 */
#include "install/config_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/format/config_image.h"
#include "install/console_output.h"
#include "install/driver_library.h"
#include "install/driver_memory.h"
#include "install/messages.h"
#include "install/program_flags.h"
#include "install/question.h"
#include "install/screen_top.h"
#include "install/status_box.h"
#include "install/verify_driver.h"
#include "platform/pc/dos_files.h"

namespace install {

char cnfname[CNF_SIZE] = "INSTALL.CNF";
char cnfpath[CNF_SIZE] = "";

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// On the host '/' separates directories as well as '\'.
bool is_separator(char c) { return c == '\\' || c == '/'; }

// Whether spec names something there that is no configuration: a file the
// user may want kept, which Save must not replace unasked.
bool holds_other_file(const char* spec) {
  struct stat st;
  if (::stat(platform::dos_resolve_path(spec).c_str(), &st) != 0) return false;
  platform::DosFileReader in;
  unsigned length = 0;
  // What exists but cannot be opened or measured counts as another file, so the user is asked
  // rather than the file silently replaced.
  if (!drivers::open_config_file(in, spec) || !drivers::read_config_length(in, &length)) return true;
  std::vector<uint8_t> image(length);
  if (in.read(image.data(), length) != length) return true;
  return !drivers::config_image_ok(image.data(), length);
}

// Asks whether to replace it: 1 yes, 0 no, -1 Esc. Asked as the save is.
int replace_other_file(const char* spec) {
  std::string prompt = std::string("\r\n\n") + spec + "\r\nis not a configuration file.  Replace it?";
  for (;;) {
    if (cq(prompt.c_str(), "No", 3) == -1) return -1;
    char answer = work[0];
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 'a' + 'A');
    if (answer == 'N') return 0;
    if (answer == 'Y') return 1;
    error("\a\r\nAnswer Yes or No");
  }
}

}  // namespace

int addext(char* name, const char* ext) {
  std::size_t blanks = 0;
  while (is_blank(name[blanks])) ++blanks;
  if (blanks > 0) std::memmove(name, name + blanks, std::strlen(name + blanks) + 1);
  std::size_t length = std::strlen(name);
  // A name of blanks only ends up empty and gets no extension.
  if (length == 0) return 0;
  for (char* p = name; *p != '\0'; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  const char* last_part = name;
  for (const char* p = name; *p != '\0'; ++p)
    if (is_separator(*p)) last_part = p + 1;
  // The search starts after the last separator, so dots in directories do not count: "..\PLOT"
  // still gets its extension, at position 7.
  if (const char* dot = std::strrchr(last_part, '.')) return static_cast<int>(dot - name);
  std::strcpy(name + length, ext);
  return static_cast<int>(length);
}

void SetCnfName(const char* name) {
  static const char ext[] = ".CNF";
  std::string buffer(name);
  buffer.append(sizeof ext, '\0');  // room for addext's extension and NUL
  addext(buffer.data(), ext);
  // The spare NULs are dropped again: "plot" grew to 9 characters and leaves as "PLOT.CNF", 8
  // long.
  buffer.resize(std::strlen(buffer.c_str()));
  // Done before the length check, so that a name with its own directory is not measured together
  // with the program's.
  if (buffer.find_first_of("\\/:") != std::string::npos) cnfpath[0] = '\0';
  if (buffer.size() > CNF_SIZE - 1 || std::strlen(cnfpath) + buffer.size() > sizeof(FileSpec::text) - 1) {
    std::string spec = cnfpath + buffer;
    fatal("Unable to open %s", spec.c_str());
  }
  std::memcpy(cnfname, buffer.c_str(), buffer.size() + 1);
}

FileSpec CnfSpec() {
  FileSpec spec;
  std::size_t dir = strnlen(cnfpath, sizeof cnfpath - 1);
  std::size_t name = strnlen(cnfname, sizeof cnfname - 1);
  // dir is at most 79, so the subtraction cannot wrap; only the name is cut.
  if (dir + name > sizeof spec.text - 1) name = sizeof spec.text - 1 - dir;
  std::memcpy(spec.text, cnfpath, dir);
  std::memcpy(spec.text + dir, cnfname, name);
  spec.text[dir + name] = '\0';
  return spec;
}

int ReadPP() {
  platform::DosFileReader in;
  if (!drivers::open_config_file(in, CnfSpec())) return 0;
  if (!drivers::read_config_length(in, &driversize)) return 0;
  // From here the earlier module's image is given up, so after a 0 the caller cannot count on
  // driver and driversize.
  GetDrvMem(driversize);
  if (in.read(driver, driversize) != driversize) return 0;
  in.close();
  return drivers::config_image_ok(driver, driversize) ? 1 : 0;
}

int InstallPP() {
  if (!(flags & FLAG_LOADED) || !(flags & FLAG_CHANGED)) return 0;
  for (;;) {
    NewScreen();
    ShowPP();
    if (cq("\r\n\nSave this configuration?", "Yes", 3) == -1) return -1;
    // Only the first letter decides, in either case: "y" and "Yes" both go on to the save.
    char answer = work[0];
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 'a' + 'A');
    if (answer == 'N') return 0;
    if (answer == 'Y') break;
    error("\a\r\nAnswer Yes or No");
  }
  FileSpec spec = CnfSpec();
  if (holds_other_file(spec)) {
    int replace = replace_other_file(spec);
    // No gives 0 and Esc -1; FLAG_CHANGED stays set, so the next call offers the save again.
    if (replace != 1) return replace;
  }
  VerifyDriver();
  switch (drivers::write_config_file(spec, driver, driversize)) {
    case drivers::ConfigWrite::WRITTEN: break;
    // fatal does not return, so the failing cases cannot fall through to the success below.
    case drivers::ConfigWrite::CANNOT_OPEN: fatal("Unable to open %s", spec.text);
    case drivers::ConfigWrite::CANNOT_WRITE: fatal("Unable to write to %s", spec.text);
  }
  flags &= static_cast<uint16_t>(~FLAG_CHANGED);
  con_puts("\r\n\nNew configuration saved");
  return 1;
}

}  // namespace install
