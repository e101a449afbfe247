// The plausibility tests of the loaded parameter block before it is saved.
#pragma once

namespace install {

// Prints one warning line for each test the block fails, in the tests'
// order; never stops anything.
void VerifyDriver();

}  // namespace install
