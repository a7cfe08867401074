#pragma once
// Records the tones the program asks for, instead of playing them.

#include <utility>
#include <vector>

namespace vemra::test {

// One tone: frequency in hertz and duration in milliseconds.
using Ttone = std::pair<int, int>;

void installtonerecorder();
// The tones asked for since the last call, in order.
std::vector<Ttone> taketones();

}  // namespace vemra::test
