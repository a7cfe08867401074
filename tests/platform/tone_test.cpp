#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <platform/tone.h>

#include "../support/tonerecorder.h"

namespace vemra {
namespace {

// The counter's click: 130 ms of 440 Hz are 5733 samples at 44100 Hz, 57.2
// periods (114 sign changes), at half the full scale, from and to silence.
TEST(ToneSamples, AFadedSineOfHalfTheFullScale) {
  const std::vector<std::int16_t> s = tonesamples(440, 130, tonesamplerate);
  ASSERT_EQ(s.size(), 5733u);
  EXPECT_EQ(s.front(), 0);
  EXPECT_EQ(s.back(), 0);
  int peak = 0, changes = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    peak = std::max(peak, std::abs(int{s[i]}));
    if (i > 0 && ((s[i - 1] < 0 && s[i] >= 0) || (s[i - 1] >= 0 && s[i] < 0))) ++changes;
  }
  EXPECT_GE(peak, 16300);
  EXPECT_LE(peak, 16383);
  EXPECT_EQ(changes, 114);
  // A tone shorter than two fades still fades in and out, and a tone of no
  // length has no samples.
  const std::vector<std::int16_t> blip = tonesamples(1000, 3, tonesamplerate);
  ASSERT_EQ(blip.size(), 132u);
  EXPECT_EQ(blip.front(), 0);
  EXPECT_EQ(blip.back(), 0);
  EXPECT_TRUE(tonesamples(440, 0, tonesamplerate).empty());
}

// The tests' recorder stands in for the sound card; with no player a tone is
// silent.
TEST(ToneService, PlaysThroughTheInstalledPlayer) {
  test::taketones();
  playtone(880, 130);
  EXPECT_EQ(test::taketones(), (std::vector<test::Ttone>{{880, 130}}));
  const Ttoneplayer recorder = settoneplayer({});
  playtone(440, 130);
  settoneplayer(recorder);
  EXPECT_TRUE(test::taketones().empty());
}

}  // namespace
}  // namespace vemra
