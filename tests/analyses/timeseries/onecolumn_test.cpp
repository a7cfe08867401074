#include <gtest/gtest.h>

#include <initializer_list>

#include <analyses/timeseries/onecolumn.h>

namespace vemra {
namespace {

// A selection of columns of the given cells (missingvalue for a missing one).
Tcolumns onecolumnselection(std::initializer_list<std::initializer_list<double>> columns) {
  Tcolumns s;
  for (const auto& cells : columns) {
    auto c = std::make_unique<Tcolumn>();
    c->nall = static_cast<std::int32_t>(cells.size());
    c->vec.setlength(c->nall + 1);
    std::int32_t i = 0;
    for (double v : cells) {
      c->vec[++i] = v;
      if (v != missingvalue) ++c->n;
    }
    s.columnlist.push_back(std::move(c));
  }
  s.numcolumns = static_cast<std::int32_t>(s.columnlist.size());
  return s;
}

// The three refusals count cells, present values, and cells of a column with
// a value; more than one column is refused first.
TEST(OneColumn, RefusalsCountWhatTheirWindowsUse) {
  constexpr double NA = missingvalue;
  const Tcolumns two = onecolumnselection({{1, 2, 3}, {4, 5, 6}});
  const Tcolumns gap = onecolumnselection({{1, NA, 3}});
  const Tcolumns empty = onecolumnselection({{NA, NA}});
  const QString few = QStringLiteral("few");
  struct Tcase {
    const Tcolumns* selection;
    std::int32_t minimum;
    const char *cells, *present, *even;
  };
  const Tcase cases[] = {
      {&two, 0, "One column must be selected", "One column must be selected", "One column must be selected"},
      {&gap, 3, "", "few", ""},
      {&gap, 2, "", "", ""},
      {&gap, 4, "few", "few", "few"},
      {&empty, 0, "", "", "few"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.minimum);
    EXPECT_EQ(onecolumnrefusal(*c.selection, c.minimum, few), c.cells);
    EXPECT_EQ(presentvaluesrefusal(*c.selection, c.minimum, few), c.present);
    EXPECT_EQ(evenseriesrefusal(*c.selection, c.minimum, few), c.even);
  }
  // The gap filled on the line through its neighbours, and that line removed.
  const TarrayD even = evenseries(*gap.columnlist.front());
  ASSERT_EQ(even.length(), 4);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_NEAR(even[i], 0.0, 1e-12) << i;
}

// Values on a line, a gap filled on it, leave exactly 0 once the line is
// removed, in decimals as in binary; values off the line keep what they
// leave.
TEST(OneColumn, EvenSeriesOfValuesOnALineIsZero) {
  constexpr double NA = missingvalue;
  const Tcolumns lines = onecolumnselection({{0.5, 0.5, NA, 0.5, 0.5},
                                             {0.3, 0.3, NA, 0.3, 0.3},
                                             {0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3},
                                             {0.7, 1.4, 2.1, NA, 3.5},
                                             {1000.1, 1000.2, 1000.3, 1000.4, 1000.5}});
  for (const TcolumnP& column : lines.columnlist) {
    const TarrayD even = evenseries(*column);
    for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(even[i], 0.0) << column->vec[1] << ' ' << i;
  }
  const Tcolumns off = onecolumnselection({{0.7, 1.4, 2.1, 2.8, 3.500001}});
  EXPECT_NE(evenseries(*off.columnlist.front())[5], 0.0);
}

}  // namespace
}  // namespace vemra
