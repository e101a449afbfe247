// The one-field question every screen asks, and the menu number question.
#pragma once

namespace install {

constexpr int WORK_SIZE = 255;

// The last accepted answer, NUL-terminated; every caller reads it here.
extern char work[WORK_SIZE];

// Asks prompt on the current row with defans shown in a field of fw
// characters. Enter alone keeps the default (copied into work, returns 0);
// any other first key erases it, and the typed answer goes into work on
// Enter (returns 13). Esc returns -1 and leaves work as it was.
int cq(const char* prompt, const char* defans, int fw);

// Asks for a menu option from minopt to maxopt, defopt offered; rings and
// asks again until the answer is in range. Returns the number or -1 for Esc.
int getopt(int defopt, int minopt, int maxopt);

}  // namespace install
