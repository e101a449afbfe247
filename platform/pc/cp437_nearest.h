// The nearest code-page-437 character for one it lacks, for texts of
// today's typing that a chart must show: dashes as "-", curly quotes as
// straight ones, a letter with an accent the code page lacks as the letter
// without it, thin and fixed spaces as a blank.
#pragma once

namespace platform {

// The code-page-437 byte nearest to ch, a character that code page 437
// lacks, or -1 when nothing is near enough.
int cp437_nearest(char32_t ch);

}  // namespace platform
