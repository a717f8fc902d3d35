#pragma once
// An X server of the test program's own, for what only a real window system shows: Xvfb on
// a display it picks itself (-displayfd, so test programs running at once never collide),
// started on first use and stopped when the program ends.
#include <string>

namespace xtest_support {

// ":N", or "" when no X server could be started (Xvfb missing or failing); tests then skip.
const std::string& TestDisplay();

}  // namespace xtest_support
