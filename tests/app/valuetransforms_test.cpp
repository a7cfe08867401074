#include <gtest/gtest.h>

#include "../sheet/sheettesting.h"

namespace vemra {
namespace {

class ValueTransforms : public test::SheetCommandTest {
 protected:
  // Writes one column A from the first data row and selects it.
  void column(const QStringList& cells) {
    mainForm->initializeGrid(1);
    for (int i = 0; i < cells.size(); ++i) grid()->setcell(4, 3 + i, cells[i]);
    select(4, 3, 4, 2 + static_cast<int>(cells.size()));
  }
  QStringList columnA(int rows) const { return take(4, 3, 1, rows); }
};

struct Tcolumncase {
  const char* handler;
  QStringList cells, expected;
};

TEST_F(ValueTransforms, ColumnCommands) {
  const Tcolumncase cases[] = {
      {"MenuItemLogtransClick", {"1", "10", "?", "100"}, {"0", "1", "?", "2"}},
      // R: sprintf("%.15g", log10(c(2, 0.5, 0.001, 7)))
      {"MenuItemLogtransClick",
       {"2", "0,5", "", "0.001", "7"},
       {"0.301029995663981", "-0.301029995663981", "", "-3", "0.845098040014257"}},
      {"MenuItemSubtractmeanClick", {"1", "2", "?", "3"}, {"-1", "0", "?", "1"}},
      // The mean as the plain sum over the count (R's mean refines it in
      // long double and ends one unit lower in the 15th digit of the second).
      // R: x <- c(0.1, 0.2, 0.4); sprintf("%.15g", x - sum(x) / length(x))
      {"MenuItemSubtractmeanClick",
       {"0.1", "0.2", "0.4"},
       {"-0.133333333333333", "-0.0333333333333334", "0.166666666666667"}},
      // A value equal to the mean writes 0, not the rounding of the mean
      // (0.2 beside 0.1 and 0.3 less 0.20000000000000004 is -2.8E-17).
      {"MenuItemSubtractmeanClick", {"0.1", "0.2", "0.3"}, {"-0.1", "0", "0.1"}},
      {"MenuItemRankClick", {"3", "1", "3", "?", "5"}, {"2.5", "1", "2.5", "?", "4"}},
      // R: rank(c(2.5, 1, 7, 2.5, 2.5, -3, 7))
      {"MenuItemRankClick", {"2.5", "1", "7", "2.5", "2.5", "-3", "7"}, {"4", "2", "6.5", "4", "4", "1", "6.5"}},
  };
  for (const Tcolumncase& c : cases) {
    SCOPED_TRACE(c.cells.join(QLatin1Char(' ')).toStdString());
    column(c.cells);
    runandundo(c.handler);
    EXPECT_EQ(columnA(static_cast<int>(c.cells.size()) + 1), c.expected + QStringList{""});
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(ValueTransforms, RowCommands) {
  const Tcolumncase cases[] = {
      {"MenuItemRowpercClick",
       {"1|3|?", "0|0|0", "1|2|4"},
       // R: y <- c(1, 2, 4); sprintf("%.15g", 100 * y / sum(y))
       {"25|75|?", "0|0|0", "14.2857142857143|28.5714285714286|57.1428571428571"}},
      {"MenuItemRownormalizeClick",
       {"3|4|||", "1|2|2|-4|3", "0||0||"},
       // R: z <- c(1, 2, 2, -4, 3); sprintf("%.15g", z / sqrt(sum(z^2)))
       {"0.6|0.8|||",
        "0.171498585142509|0.342997170285018|0.342997170285018|-0.685994340570035|0.514495755427526", "0||0||"}},
  };
  for (const Tcolumncase& c : cases) {
    SCOPED_TRACE(c.handler);
    mainForm->initializeGrid(1);
    putdata(c.cells);
    select(4, 3, 8, 5);
    runandundo(c.handler);
    EXPECT_EQ(take(4, 3, c.cells[0].count(QLatin1Char('|')) + 1, 3), c.expected);
  }
}

// Rows summing to 0 in exact arithmetic keep their values under "Row
// percentage", also where their binary sum is a rounding residue (0.1 + 0.2
// - 0.3 is 5.6E-17, which made percentages near 1E17).
TEST_F(ValueTransforms, RowsSummingToZeroWithinRoundingKeepTheirValues) {
  const QStringList rows{"1|1|-2", "0.1|0.2|-0.3", "0.3|-0.1|-0.2"};
  mainForm->initializeGrid(1);
  putdata(rows);
  select(4, 3, 6, 5);
  run("MenuItemRowpercClick");
  EXPECT_EQ(take(4, 3, 3, 3), rows);
}

// Switched-off rows inside the selection keep their values, each result
// lands in the row its value came from, and "String" columns stay as they are.
TEST_F(ValueTransforms, SwitchedOffRowsAndStringColumnsStayAlone) {
  const Tcolumncase cases[] = {
      {"MenuItemLogtransClick", {}, {"0|a|0", "2|b|2", "0.477121254719662|c|0.477121254719662", "0.602059991327962||0.602059991327962"}},
      // R: x <- c(1, 3, 4); sprintf("%.15g", x - sum(x) / length(x))
      {"MenuItemSubtractmeanClick", {}, {"-1.66666666666667|a|-1.66666666666667", "2|b|2", "0.333333333333333|c|0.333333333333333", "1.33333333333333||1.33333333333333"}},
      {"MenuItemRankClick", {}, {"1|a|1", "2|b|2", "2|c|2", "3||3"}},
      {"MenuItemRowpercClick", {}, {"50|a|50", "2|b|2", "50|c|50", "50||50"}},
  };
  for (const Tcolumncase& c : cases) {
    SCOPED_TRACE(c.handler);
    mainForm->initializeGrid(1);
    putdata({"1|a|1", "2|b|2", "3|c|3", "4||4"});
    settype(5, QStringLiteral("String"));
    switchcolumn(9, {4});
    select(4, 3, 6, 6);
    runandundo(c.handler);
    EXPECT_EQ(takedata(3, 4), c.expected);
  }
}

// The residuals are exact fractions, R: sprintf("%.15g", c(1, -2, 1) / 6) and
// sprintf("%.15g", c(-3, 15, -15, 3) / 26) (R's lm ends a few units off in
// the 15th digit through its QR decomposition).
TEST_F(ValueTransforms, RemoveTrend) {
  struct Tcase {
    QStringList cells;
    int left, right;
    std::initializer_list<int> off;
    QStringList expected;
  };
  const Tcase cases[] = {
      // One column against its positions: the line 1.5 x - 2/3.
      {{"1", "2", "4"}, 4, 4, {}, {"0.166666666666667", "-0.333333333333333", "0.166666666666667", ""}},
      // A switched-off row takes no part and keeps its value.
      {{"1", "100", "2", "4"}, 4, 4, {4}, {"0.166666666666667", "100", "-0.333333333333333", "0.166666666666667"}},
      // Y on X; the row without an X value loses its Y value: (1 -3 15 -15 3)/26.
      {{"1|2", "?|5", "3|7", "4|8", "6|13"},
       4,
       5,
       {},
       {"1|-0.115384615384615", "?|?", "3|0.576923076923077", "4|-0.576923076923077", "6|0.115384615384615"}},
      // X starts a row below Y: values are paired by row; the line x + 1.
      {{"|9", "0|1", "2|2", "2|4", "4|5"}, 4, 5, {}, {"|?", "0|0", "2|-1", "2|1", "4|0"}},
      // A "String" column is left out.
      {{"a|1", "b|2", "c|4"}, 4, 5, {}, {"a|0.166666666666667", "b|-0.333333333333333", "c|0.166666666666667", "|"}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.cells.join(QLatin1Char(' ')).toStdString());
    mainForm->initializeGrid(1);
    putdata(c.cells);
    if (c.cells[0].startsWith(QLatin1Char('a'))) settype(4, QStringLiteral("String"));
    switchcolumn(20, c.off);
    select(c.left, 3, c.right, 2 + static_cast<int>(c.cells.size()));
    runandundo("MenuItemRemovetrendClick");
    EXPECT_EQ(takedata(c.right - c.left + 1, static_cast<int>(c.expected.size())), c.expected);
  }
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(ValueTransforms, RemoveTrendRefusals) {
  struct Tcase {
    QStringList cells;
    int right;
    const char* error;
  };
  const Tcase cases[] = {
      {{"1|2|3", "2|3|4", "3|5|5"}, 6, "Must select one or two columns"},
      {{"1", "2"}, 4, "More than two values must be given"},
      {{"1|2", "1|3", "1|5"}, 5, "Zero variation on X"},
      {{"1|2", "2|2", "3|2"}, 5, "Zero variance on Y"},
      // Values equal within rounding (0.3 beside 0.1 + 0.2) have no spread,
      // as equal values have.
      {{"0.3|2", "0.30000000000000004|3", "0.3|5"}, 5, "Zero variation on X"},
      {{"0.3", "0.30000000000000004", "0.3"}, 4, "Zero variance on Y"},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.error);
    mainForm->initializeGrid(1);
    putdata(c.cells);
    select(4, 3, c.right, 2 + static_cast<int>(c.cells.size()));
    mainForm->undosave(false);
    const QStringList before = sheet();
    const int recorded = states();
    scope.dialogs.clear();
    run("MenuItemRemovetrendClick");
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(c.error)});
    EXPECT_EQ(states(), recorded);
    EXPECT_TRUE(sheet() == before);
  }
  // No row holds both values: the line cannot be fitted, nothing is written,
  // yet the command counts as a change.
  mainForm->initializeGrid(1);
  putdata({"1|", "2|", "4|", "|1", "|2", "|4"});
  select(4, 3, 5, 8);
  mainForm->undosave(false);
  const QStringList before = sheet();
  const int recorded = states();
  mainForm->dirtyflag = false;
  run("MenuItemRemovetrendClick");
  EXPECT_TRUE(sheet() == before);
  EXPECT_EQ(states(), recorded + 1);
  EXPECT_TRUE(mainForm->dirtyflag);
}

// Landmark 1 goes to (0, 0), landmark 2 to (1, 0): a row (1, 1), (1, 3), (2, 2)
// turns a quarter and halves, so landmark 3 lands at (0.5, -0.5).
TEST_F(ValueTransforms, BooksteinFitting) {
  // A group column in front, a seventh data column after the landmarks, and
  // a switched-off row in between: all three stay as they are.
  putdata({"g1|0|0|2|0|1|1|9", "g2|5|5|5|5|5|5|9", "g1|1|1|1|3|2|2|9"});
  settype(4, QStringLiteral("Group"));
  switchcolumn(20, {4});
  select(4, 3, 11, 5);
  runandundo("MenuItemBooksteinClick");
  EXPECT_EQ(takedata(8, 3), (QStringList{"g1|0|0|1|0|0.5|0.5|9", "g2|5|5|5|5|5|5|9", "g1|0|0|1|0|0.5|-0.5|9"}));

  // A missing value takes its column's mean (1) and is fitted as well.
  mainForm->initializeGrid(1);
  putdata({"0|0|2|0|1|1", "0|0|4|0|?|2"});
  select(4, 3, 9, 4);
  runandundo("MenuItemBooksteinClick");
  EXPECT_EQ(takedata(6, 2), (QStringList{"0|0|1|0|0.5|0.5", "0|0|1|0|0.25|0.5"}));

  // The same landmarks in any unit: near 1E-200 D = dx^2 + dy^2 underflowed
  // and every cell became NAN.
  mainForm->initializeGrid(1);
  putdata({"0|0|2E-200|0|1E-200|1E-200", "1E140|1E140|1E140|3E140|2E140|2E140", "0|0|0|1E-300|5E-301|0"});
  select(4, 3, 9, 5);
  runandundo("MenuItemBooksteinClick");
  EXPECT_EQ(takedata(6, 3), (QStringList{"0|0|1|0|0.5|0.5", "0|0|1|0|0.5|-0.5", "0|0|1|0|0|-0.5"}));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(ValueTransforms, BooksteinRefusals) {
  const std::pair<QStringList, const char*> cases[] = {
      {{"0|0|2|0|1"}, "At least six columns (three landmarks) must be selected"},
      {{"0|0|2|0|1|1", "3|4|3|4|1|1"}, "Landmarks 1 and 2 coincide in row 2"},
      // Equal within rounding (0.3 beside 0.1 + 0.2): no baseline but rounding.
      {{"0|0|2|0|1|1", "0.3|4|0.30000000000000004|4|1|1"}, "Landmarks 1 and 2 coincide in row 2"},
  };
  for (const auto& [cells, error] : cases) {
    SCOPED_TRACE(error);
    mainForm->initializeGrid(1);
    putdata(cells);
    select(4, 3, 9, 4);
    mainForm->undosave(false);
    const QStringList before = sheet();
    const int recorded = states();
    scope.dialogs.clear();
    run("MenuItemBooksteinClick");
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(error)});
    EXPECT_EQ(states(), recorded);
    EXPECT_TRUE(sheet() == before);
  }
}

TEST_F(ValueTransforms, Log10ChecksEveryValueBeforeWriting) {
  putdata({"1|5", "10|0"});
  select(4, 3, 5, 4);
  mainForm->undosave(false);
  const QStringList before = sheet();
  const int recorded = states();
  mainForm->dirtyflag = false;
  run("MenuItemLogtransClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Can not log-transform zero or negative values"});
  EXPECT_EQ(sheet(), before);
  EXPECT_EQ(states(), recorded);
  EXPECT_TRUE(mainForm->doundo);
  EXPECT_FALSE(mainForm->dirtyflag);
}

}  // namespace
}  // namespace vemra
