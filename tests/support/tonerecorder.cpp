/*
 * Gathers the tones in one list kept for the whole process: the installed player appends to it,
 * and taketones hands it over and leaves it empty.
 */
#include "tonerecorder.h"

#include <platform/tone.h>

namespace vemra::test {

namespace {
std::vector<Ttone>& recordedtones() {
  static std::vector<Ttone> tones;
  return tones;
}
}  // namespace

void installtonerecorder() {
  settoneplayer([](int frequency, int milliseconds) { recordedtones().emplace_back(frequency, milliseconds); });
}

std::vector<Ttone> taketones() { return std::exchange(recordedtones(), {}); }

}  // namespace vemra::test
