#include <gtest/gtest.h>

#include <climits>

#include <dialogs/counter.h>

namespace vemra {
namespace {

TEST(CounterRules, CaptionsAndKeysOfThePanels) {
  const std::pair<int, const char*> captions[] = {{1, "+ 1"},  {9, "+ 9"},  {10, "+ 0"},
                                                   {11, "+ A"}, {36, "+ Z"}, {37, "+"}};
  for (const auto& [j, caption] : captions) EXPECT_EQ(pluscaption(j), caption) << j;
  const std::pair<const char*, int> keys[] = {{"1", 1},  {"9", 9}, {"0", 10}, {"a", 11}, {"k", 21},
                                              {"z", 36}, {"K", 0}, {"-", 0},  {"", 0},   {"12", 0}};
  for (const auto& [text, panel] : keys) EXPECT_EQ(keypanel(QString::fromLatin1(text)), panel) << text;
}

// Python: [int(440*2**(i/12)) for i in (0, 1, 2, 12, 35)] (panels 1, 2, 3,
// 13 and 36); far beyond hearing the pitch stops at the largest int.
TEST(CounterRules, AnEqualTemperedSemitonePerPanel) {
  const std::pair<int, int> pitches[] = {{0, 440}, {1, 466}, {2, 493}, {12, 880}, {35, 3322}, {5000, INT_MAX}};
  for (const auto& [index, hz] : pitches) EXPECT_EQ(counterfrequency(index), hz) << index;
}

// The locale is pinned to English (United States): the point is the
// decimal separator.
TEST(CounterRules, ACellStartsAtTheIntegerPartOfItsNumber) {
  const std::pair<const char*, std::int64_t> cells[] = {
      {"5", 5},          {"?", 0}, {"2.9", 2}, {"-2.9", -2}, {"", 0},
      {"Ammonites", 0},  {"INF", 0}, {"3,5", 0}, {"1e10", 0}, {"2147483647.9", 2147483647},
      {"-2147483648", INT32_MIN}, {"-2147483649", 0}};
  for (const auto& [text, count] : cells) EXPECT_EQ(cellcount(QString::fromLatin1(text)), count) << text;
}

TEST(CounterRules, BarsStayWithinNoneAndAll) {
  EXPECT_EQ(countershare(1, 3), 33);
  EXPECT_EQ(countershare(2, 3), 66);
  EXPECT_EQ(countershare(0, 0), 0);
  EXPECT_EQ(countershare(5, 3), 100);   // beside a negative count
  EXPECT_EQ(countershare(-2, 3), 0);
  EXPECT_EQ(countershare(-2, -4), 50);
}

}  // namespace
}  // namespace vemra
