/*
 * Builds two copies of the banner from one literal, so the one whose version line is rewritten
 * starts byte for byte like the constant one.
 */
#include "install/banner.h"

namespace install {

#define INDENT "                  "
#define RULE10 "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
#define RULE40 RULE10 RULE10 RULE10 RULE10
// Each line takes 62 bytes; the last line feed and NUL make 250.
#define BANNER_TEXT                                                   \
  INDENT "\xDA" RULE40 "\xBF" "\r\n"                                  \
  INDENT "\xB3" "          INSTALL Version 4.22          " "\xB3" "\r\n" \
  INDENT "\xB3" "   Printer and plotter configuration    " "\xB3" "\r\n" \
  INDENT "\xC0" RULE40 "\xD9" "\r\n"                                  \
  "\n"

const char cpr_initial[BANNER_SIZE] = BANNER_TEXT;
char cpr[BANNER_SIZE] = BANNER_TEXT;

#undef BANNER_TEXT
#undef RULE40
#undef RULE10
#undef INDENT

}  // namespace install
