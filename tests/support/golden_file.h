// Golden files: what a test made, compared with the bytes stored under
// tests/. UPDATE_GOLDEN=1 in the environment refreshes the stored file
// instead; a difference leaves what was made beside the golden as
// NAME.actual, so the two can be compared or the golden replaced by hand.
#pragma once
#include <string>

namespace corvid_test {

// The golden's bytes, for the test to compare with what it made (relative is
// the path under tests/). With UPDATE_GOLDEN=1 the golden is first replaced
// by what was made. When the two differ, what was made is written to
// <golden>.actual and that path printed; when they agree, an old .actual is
// removed.
std::string golden_file(const std::string& relative, const std::string& made);

}  // namespace corvid_test
