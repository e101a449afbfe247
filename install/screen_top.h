// How every screen of the installer begins: a blank page with the banner at
// its top, the cursor below it.
#pragma once

namespace install {

void NewScreen();

}  // namespace install
