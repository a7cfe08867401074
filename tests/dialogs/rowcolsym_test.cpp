#include <gtest/gtest.h>

#include <dialogs/rowcolsym.h>
#include <numerics/records.h>

namespace vemra {
namespace {

// The ramps as "Value colors" uses them: 0, 5 and 10 under "Grayscale" are
// white, the gray of f = 0.5 (trunc(255.9 · 0.5) = 127) and black; equal
// bounds give f = 0.5; values beyond the bounds are clamped; the ramp is
// never inverted.
TEST(ColorMap, ValuesOnTheRamps) {
  EXPECT_EQ(color_map(0, 0, 10, 1), 0xFFFFFFFFu);
  EXPECT_EQ(color_map(5, 0, 10, 1), 0xFF7F7F7Fu);
  EXPECT_EQ(color_map(10, 0, 10, 1), 0xFF000000u);
  EXPECT_EQ(color_map(3, 3, 3, 1), 0xFF7F7F7Fu);
  EXPECT_EQ(color_map(-4, 0, 10, 1), 0xFFFFFFFFu);
  EXPECT_EQ(color_map(14, 0, 10, 1), 0xFF000000u);
  EXPECT_EQ(color_map(0, 0, 10, 0), 0xFF0000FFu);   // "Cold-hot" starts blue
  EXPECT_EQ(color_map(10, 0, 10, 0), 0xFFFF0000u);  // and ends red
  EXPECT_EQ(color_map(missingvalue, 0, 10, 0), 0xFFFFFFFFu);
}

// Rows by the first data column: a row without a value gets no colour, and
// values beyond the missing value's magnitude still set the bounds.
TEST(ColorMap, RowColoursFromTheFirstDataColumn) {
  Tmyarray a;
  a.numrows = 4;
  a.numcolumns = 1;
  a.arr = TarrayDD(5, 2);
  const double values[] = {3e9, missingvalue, 4e9, 5e9};
  for (int i = 1; i <= 4; ++i) a.arr[i][1] = values[i - 1];
  EXPECT_EQ(valuecolors(a, 1), (std::vector<TalphaColor>{0xFFFFFFFFu, 0, 0xFF7F7F7Fu, 0xFF000000u}));
  for (int i = 1; i <= 4; ++i) a.arr[i][1] = missingvalue;
  EXPECT_TRUE(valuecolors(a, 1).empty());
}

// The sixteen drawn symbols in turn: groups 17 and 18 begin again.
TEST(AutoSymbols, SixteenSymbolsInTurn) {
  const std::pair<int, const char*> symbols[] = {{1, "Dot"},        {2, "Plus"}, {4, "X"}, {16, "Fill diamond"},
                                                 {17, "Dot"},       {18, "Plus"}};
  for (const auto& [g, name] : symbols) EXPECT_EQ(autosymbol(g), name) << g;
}

}  // namespace
}  // namespace vemra
