/*
 * Checks how the selected cells of a sheet become records of numbers, and how such a record is
 * split by group labels. A test writes cells with fill, marks a range with select, and calls
 * getarray, which gives one table with common rows, or getcolumns, which gives columns with their
 * own ranges. Refusals are read from the dialogs that scope collects, and a refused call leaves
 * its pointer empty. The later tests pass the result of getcolumns on to getgroups_ascolumns,
 * which makes one column for each pair of labels.
 */
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <kit/commands.h>
#include <app/selectionasis.h>
#include <sheet/sheetlayout.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

// Sheet 1 fixtures: columns are given by their letter, rows by their data row
// number (1 = grid row 3).
int col(char letter) { return firstdatacol + (letter - 'A'); }
int row(int datarow) { return firstdatarow + datarow - 1; }

// Writes the type cell and the given cells, and nothing below them: a shorter second fill keeps
// the older cells further down. Because the type is written each time, a call without one turns a
// "Group" or "String" column back into "-".
void fill(char letter, const QStringList& cells, const QString& type = QStringLiteral("-")) {
  Tgrid* g = mainForm->mainGrid;
  g->setcell(col(letter), typerow, type);
  for (int i = 0; i < cells.size(); ++i) g->setcell(col(letter), row(i + 1), cells[i]);
}

// Both corners belong to the selection. It is set on mainGrid, so a test of the second sheet has
// to set its selection itself.
void select(char left, int top, char right, int bottom) {
  mainForm->mainGrid->setselection({col(left), row(top), col(right), row(bottom)});
}

// A "Switch" column in column Z, every row on but the given ones.
void switchoff(std::initializer_list<int> datarows) {
  // All rows are switched on first, so a row is off only if it is listed. Column Z lies outside
  // most selections here and still decides which of their rows are read.
  Tgrid* g = mainForm->mainGrid;
  const int c = col('Z');
  g->setcell(c, typerow, QStringLiteral("Switch"));
  for (int r = firstdatarow; r < g->rowcount(); ++r) g->addcheckbox(c, r, true);
  for (int d : datarows) g->setcheckboxstate(c, row(d), false);
}

// Rows and columns of the table count from 1, so j is 1 for the first data column and index 0 is
// passed over.
std::vector<double> values(const Tmyarray& a, int j) {
  std::vector<double> v;
  for (int i = 1; i <= a.numrows; ++i) v.push_back(a.arr[i][j]);
  return v;
}

// Runs to nall rather than n, so missing cells show up in the comparison as M instead of cutting
// the list short.
std::vector<double> values(const Tcolumn& c) {
  std::vector<double> v;
  for (int k = 1; k <= c.nall; ++k) v.push_back(c.vec[k]);
  return v;
}

// The count is passed in because these arrays are used from index 1, so their own length is one
// more than the number of elements.
template <class A>
std::vector<int> elements(const A& a, int count) {
  std::vector<int> v;
  for (int i = 1; i <= count; ++i) v.push_back(a[i]);
  return v;
}

// The tests compare these with ==, also inside vectors, so the missing value has to be a number
// equal to itself; a NaN would fail each such comparison.
constexpr double M = missingvalue;
constexpr int G = missinggroup;

// The calls under test fill arr and columns or reset them. Both live as long as the test, so a
// second call in the same test starts with the record of the first.
class Selection : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
  TmyarrayP arr;
  TcolumnsP columns;
};

TEST_F(Selection, OneColumnWithAMissingValue) {
  fill('A', {"1", "2", "?", "4"});
  select('A', 1, 'A', 4);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->numrows, 4);
  EXPECT_EQ(arr->numcolumns, 1);
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{1, 2, M, 4}));
  EXPECT_EQ(arr->firstrow, row(1));
  EXPECT_EQ(arr->firstcol, col('A'));
  EXPECT_EQ(elements(arr->datacolnums, 1), std::vector<int>{col('A')});
  EXPECT_EQ(elements(arr->gridrows, 4), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(arr->colnames, QStringList{"A"});
  EXPECT_EQ(arr->datatypes, QStringList{"-"});
  EXPECT_EQ(arr->rownames, (QStringList{"1", "2", "3", "4"}));
  // The "All" defaults of the first two groups, the other four empty.
  EXPECT_EQ(arr->numgroups, 0);
  EXPECT_EQ(arr->numgroups1, 1);
  EXPECT_EQ(arr->group2names, QStringList{"All"});
  EXPECT_EQ(elements(arr->group2nums, 4), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(arr->numgroups3, 0);
  EXPECT_TRUE(arr->group6names.isEmpty());
  // Four rows and the slot at index 0; the array has its full length although no sixth group
  // column exists.
  EXPECT_EQ(arr->group6nums.length(), 5);

  ASSERT_TRUE(mainForm->getcolumns(columns));
  ASSERT_EQ(columns->numcolumns, 1);
  const Tcolumn& c = *columns->columnlist[0];
  EXPECT_EQ(c.nall, 4);
  // nall counts the cells in the column's range and n the numbers among them: the "?" makes it 3
  // of 4.
  EXPECT_EQ(c.n, 3);
  EXPECT_EQ(values(c), (std::vector<double>{1, 2, M, 4}));
  EXPECT_EQ(c.name, "A");
  EXPECT_EQ(c.colnum, col('A'));
  EXPECT_EQ(c.firstrow, row(1));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(Selection, SwitchedOffRowsAreLeftOutAndTheRowMapSkipsThem) {
  fill('A', {"1", "2", "?", "4"});
  switchoff({2});
  select('A', 1, 'A', 4);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->numrows, 3);
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{1, M, 4}));
  // gridrows leads from an index in the record back to the sheet. With row 2 off, index 2 stands
  // for data row 3, so adding an index to firstrow would name the wrong row.
  EXPECT_EQ(elements(arr->gridrows, 3), (std::vector<int>{row(1), row(3), row(4)}));
  EXPECT_EQ(arr->rownames, (QStringList{"1", "3", "4"}));

  ASSERT_TRUE(mainForm->getcolumns(columns));
  const Tcolumn& c = *columns->columnlist[0];
  EXPECT_EQ(c.nall, 3);
  EXPECT_EQ(elements(c.gridrows, 3), (std::vector<int>{row(1), row(3), row(4)}));
  EXPECT_EQ(columns->numrows, 3);
}

TEST_F(Selection, SwitchesDecideBoundsInGetarrayButNotInGetcolumns) {
  fill('A', {"1", "2", "3"});
  switchoff({1});
  select('A', 1, 'A', 3);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  // getarray looks for its first row among the rows that are on and finds row 2. getcolumns fixes
  // its range before looking at the switches, so firstrow stays at row 1 although only two values
  // are taken.
  EXPECT_EQ(arr->firstrow, row(2));
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(columns->firstrow, row(1));
  EXPECT_EQ(columns->columnlist[0]->firstrow, row(1));
  EXPECT_EQ(columns->columnlist[0]->nall, 2);
}

TEST_F(Selection, EmptyFirstAndLastRows) {
  fill('A', {"", "1", "2", "3", "", ""});
  fill('B', {"", "", "5", "6", "7", ""});
  select('A', 1, 'B', 6);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  // The table runs from the first to the last row filled in either column: A fills rows 2 to 4 and
  // B rows 3 to 5, which gives rows 2 to 5, padded with missing values.
  EXPECT_EQ(arr->numrows, 4);
  EXPECT_EQ(arr->firstrow, row(2));
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{1, 2, 3, M}));
  EXPECT_EQ(values(*arr, 2), (std::vector<double>{M, 5, 6, 7}));

  ASSERT_TRUE(mainForm->getcolumns(columns));
  ASSERT_EQ(columns->numcolumns, 2);
  // Here each column is trimmed to its own cells, so the same index means different rows in A and
  // B. Only the record's own firstrow and numrows span both, with 4 rows from row 2.
  EXPECT_EQ(columns->columnlist[0]->firstrow, row(2));
  EXPECT_EQ(columns->columnlist[1]->firstrow, row(3));
  EXPECT_EQ(values(*columns->columnlist[0]), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(values(*columns->columnlist[1]), (std::vector<double>{5, 6, 7}));
  EXPECT_EQ(columns->firstrow, row(2));
  EXPECT_EQ(columns->numrows, 4);
}

TEST_F(Selection, UnpickedColumnsWidenTheRangesInDisjunctMode) {
  fill('A', {"9", "", ""});
  fill('B', {"", "1", "2"});
  select('A', 1, 'B', 3);
  Tgrid* g = mainForm->mainGrid;
  g->setselectionmode(Tselectionmode::disjunctcolumns);
  // Only B is picked, yet the "9" in column A still pulls the range up to row 1, where B has no
  // value. So firstcol names A although A is not in the table.
  g->pickcolumn(col('B'), true);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->numcolumns, 1);
  EXPECT_EQ(arr->colnames, QStringList{"B"});
  EXPECT_EQ(arr->firstcol, col('A'));
  EXPECT_EQ(arr->firstrow, row(1));
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{M, 1, 2}));
  ASSERT_TRUE(mainForm->getcolumns(columns));
  ASSERT_EQ(columns->numcolumns, 1);
  EXPECT_EQ(columns->columnlist[0]->name, "B");
}

TEST_F(Selection, RowAttributes) {
  fill('A', {"1", "2", "3"});
  Tgrid* g = mainForm->mainGrid;
  g->setcell(colorcol, row(1), QStringLiteral("Red"));
  // An unknown colour name and an empty cell both give opaque black. Symbol names are matched with
  // their case: "star" is not "Star" and falls back to "Dot", as an empty cell does.
  g->setcell(colorcol, row(2), QStringLiteral("nocolour"));
  g->setcell(colorcol, row(3), QString());
  g->setcell(symbolcol, row(1), QStringLiteral("Star"));
  g->setcell(symbolcol, row(2), QStringLiteral("star"));
  // A row without a name of its own is called by its data row number.
  g->setcell(namecol, row(3), QStringLiteral("third"));
  select('A', 1, 'A', 3);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->rowcolors[1], 0xFFFF0000u);
  EXPECT_EQ(arr->rowcolors[2], 0xFF000000u);
  EXPECT_EQ(arr->rowcolors[3], 0xFF000000u);
  EXPECT_EQ(arr->rowsymbols, (QStringList{"Star", "Dot", "Dot"}));
  EXPECT_EQ(arr->rownames, (QStringList{"1", "2", "third"}));
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(columns->rowsymbols, arr->rowsymbols);
  EXPECT_EQ(columns->rowcolors[1], 0xFFFF0000u);
}

TEST_F(Selection, CellTextsAreNormalisedBeforeParsing) {
  // Blanks around a text are dropped and a decimal comma counts as a period. Some single letters
  // stand for numbers: "A" gives 1 and "t" gives 2, and the next test reads "G" as 4. An empty
  // cell between filled ones is missing, just like "?".
  fill('A', {"1,5", " 2 ", "A", "t", "?", "", "-1e2"});
  select('A', 1, 'A', 7);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{1.5, 2, 1, 2, M, M, -100}));
}

// Cells beyond plain ASCII (here a no-break space, which trims like a blank)
// read as the others do.
TEST_F(Selection, CellsBeyondAsciiAreNormalisedAlike) {
  fill('A', {"\u00A02,5", "\u00A0?", "2.5e+1\t", "\u00A0-3E-2", "G"});
  select('A', 1, 'A', 5);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{2.5, M, 25, -0.03, 4}));
  // Replaces row 1 alone; rows 2 to 5 keep their valid texts, so the message can only concern row
  // 1.
  fill('A', {"1.2.3"});
  EXPECT_FALSE(mainForm->getarray(arr, false));
  fill('A', {"\u00B5"});
  EXPECT_FALSE(mainForm->getarray(arr, false));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid value \"1.2.3\" in row 1 column A",
                                                 "Invalid value \"\u00B5\" in row 1 column A"}));
}

// A selection large enough to be read in blocks of rows in parallel reports
// the first invalid cell in column order, not the first block's.
TEST_F(Selection, ALargeSelectionReportsTheFirstInvalidCellInColumnOrder) {
  constexpr int rows = 60000;
  Tgrid* g = mainForm->mainGrid;
  // Grid rows count from 0, so the last data row needs a row count one above its index.
  g->setrowcount(row(rows) + 1);
  mainForm->fixgrid(1);  // names the new rows
  QStringList a, b;
  for (int i = 1; i <= rows; ++i) {
    a.append(QString::number(i));
    b.append(QString::number(-i));
  }
  // The lists count from 0: this is data row 50001 of column A, and b[10] is row 11 of column B.
  // Reading row by row would meet "y" first, while column order has to report "x".
  a[50000] = QStringLiteral("x");
  b[10] = QStringLiteral("y");
  g->beginupdate();
  fill('A', a);
  fill('B', b);
  g->endupdate();
  select('A', 1, 'B', rows);
  EXPECT_FALSE(mainForm->getarray(arr, false));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Invalid value \"x\" in row 50001 column A"});
  g->setcell(col('A'), row(50001), QStringLiteral("7"));
  g->setcell(col('B'), row(11), QStringLiteral("8"));
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->arr[rows][1], rows);
  EXPECT_EQ(arr->arr[50001][1], 7);
  EXPECT_EQ(arr->arr[rows][2], -rows);
}

TEST_F(Selection, ADecimalCommaLocaleReadsCommasAndPeriodsAlike) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  fill('A', {"1,5", "2.25"});
  select('A', 1, 'A', 2);
  // The result is kept and checked only after the locale is set back. A failing ASSERT leaves the
  // test at once, and the German locale would then stay on for the tests that follow.
  const bool ok = mainForm->getarray(arr, false);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(ok);
  EXPECT_EQ(values(*arr, 1), (std::vector<double>{1.5, 2.25}));
}

TEST_F(Selection, GroupLabels) {
  fill('A', {"1", "2", "3", "4", "5"});
  // Labels are trimmed and compared without regard to case, and the first spelling is kept, so "A
  // " joins "a". Groups are numbered in order of appearance. "?" belongs to no group, but the
  // empty cell in row 5 forms a third group with an empty name.
  fill('B', {"a", "A ", "b", "?", ""}, QStringLiteral("Group"));
  mainForm->mainGrid->setcell(col('B'), namerow, QStringLiteral("site"));
  select('A', 1, 'B', 5);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->numcolumns, 1);
  EXPECT_EQ(arr->numgroups, 1);
  EXPECT_EQ(arr->group1name, "site");
  EXPECT_EQ(arr->group1names, (QStringList{"a", "b", ""}));
  EXPECT_EQ(arr->numgroups1, 3);
  EXPECT_EQ(elements(arr->group1nums, 5), (std::vector<int>{1, 1, 2, G, 3}));
  EXPECT_EQ(arr->group2names, QStringList{"All"});

  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(columns->numcolumns, 1);
  EXPECT_EQ(columns->numgroups, 1);
  EXPECT_EQ(columns->group1names, (QStringList{"a", "b", ""}));
  EXPECT_EQ(elements(columns->group1nums, 5), (std::vector<int>{1, 1, 2, G, 3}));
}

TEST_F(Selection, AGroupColumnAlone) {
  fill('A', {"x", "y", "x"}, QStringLiteral("Group"));
  select('A', 1, 'A', 3);
  EXPECT_FALSE(mainForm->getarray(arr, false));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No valid data in array"});
  EXPECT_FALSE(arr);
  // The second argument allows a selection without data columns; the record then has rows and
  // groups but no columns.
  ASSERT_TRUE(mainForm->getarray(arr, true));
  EXPECT_EQ(arr->numcolumns, 0);
  EXPECT_EQ(arr->numrows, 3);
  EXPECT_EQ(arr->numgroups, 1);
  EXPECT_EQ(elements(arr->group1nums, 3), (std::vector<int>{1, 2, 1}));
}

// A "String" column holds texts, never numbers, even where its cells read
// as numbers: getarray and getcolumns leave it out as they leave out the
// group columns, and getcolumnsandtexts hands it out with its texts, its
// values all missing and no number counted, so that a count never says
// values are there that are not.
TEST_F(Selection, StringColumns) {
  fill('A', {"1", "2"});
  fill('B', {"red fox", "3"}, QStringLiteral("String"));
  select('A', 1, 'B', 2);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->numcolumns, 1);
  EXPECT_EQ(arr->numgroups, 0);
  ASSERT_TRUE(mainForm->getcolumns(columns));
  ASSERT_EQ(columns->numcolumns, 1);
  EXPECT_EQ(columns->columnlist[0]->name, "A");
  ASSERT_TRUE(mainForm->getcolumnsandtexts(columns));
  ASSERT_EQ(columns->numcolumns, 2);
  const Tcolumn& s = *columns->columnlist[1];
  EXPECT_EQ(s.datatype, "String");
  EXPECT_EQ(s.strings, (QStringList{"red fox", "3"}));
  EXPECT_EQ(s.n, 0);
  EXPECT_EQ(values(s), (std::vector<double>{M, M}));
}

// Each kind of column a selection may hold, read for numbers: the types of
// numbers ("-", "Ordinal", "Nominal", "Binary" and any other text) give
// their numbers; "String", "Group" and "Switch" columns give none, and a
// selection left without a column of numbers is refused.
TEST_F(Selection, EveryColumnKindReadsForNumbers) {
  const struct {
    const char* type;
    bool numbers;
  } kinds[] = {{"-", true},       {"Ordinal", true}, {"Nominal", true}, {"Binary", true},
               {"Unit", true},    {"String", false}, {"Group", false},  {"Switch", false}};
  for (const auto& kind : kinds) {
    // The cells stay the same and only the type changes, so a different outcome can come from the
    // type alone.
    fill('A', {"1", "0", "1"}, QString::fromLatin1(kind.type));
    select('A', 1, 'A', 3);
    scope.dialogs.clear();
    EXPECT_EQ(mainForm->getcolumns(columns), kind.numbers) << kind.type;
    if (kind.numbers) {
      EXPECT_EQ(values(*columns->columnlist[0]), (std::vector<double>{1, 0, 1})) << kind.type;
      EXPECT_EQ(columns->columnlist[0]->n, 3);
    } else {
      EXPECT_FALSE(columns);
      EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data columns selected"}) << kind.type;
    }
  }
  // An empty column beside a group column: no column of numbers.
  fill('A', {"", "", ""});
  fill('B', {"a", "b", "a"}, QStringLiteral("Group"));
  select('A', 1, 'B', 3);
  scope.dialogs.clear();
  EXPECT_FALSE(mainForm->getcolumns(columns));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data columns selected"});
}

TEST_F(Selection, SilentGetcolumnsReadsInvalidCellsAsMissing) {
  fill('A', {"x", "2", "3", "1e308"});
  select('A', 1, 'A', 4);
  mainForm->getcolumns_silent = true;
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(values(*columns->columnlist[0]), (std::vector<double>{M, 2, 3, M}));
  // Both the text "x" and the too large 1e308 are missing here, which leaves 2 numbers.
  EXPECT_EQ(columns->columnlist[0]->n, 2);
  fill('A', {"x", "", "", ""});
  // Silence covers single invalid cells only. A column left without one number is still refused,
  // and its message is the one expected below.
  EXPECT_FALSE(mainForm->getcolumns(columns));
  mainForm->getcolumns_silent = false;
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No valid data in column A"});
}

// Each refused selection: its message, and no record left behind.
struct Trefusal {
  const char* name;
  std::function<void()> setup;
  bool usecolumns;
  const char* message;
};

TEST_F(Selection, RefusedSelections) {
  // Builds data column A followed by n group columns from B on; the selection ends at the last of
  // them, so groups(7) selects A to H.
  const auto groups = [](int n) {
    fill('A', {"1", "2"});
    for (int i = 0; i < n; ++i) fill(static_cast<char>('B' + i), {"a", "b"}, QStringLiteral("Group"));
    select('A', 1, static_cast<char>('A' + n), 2);
  };
  const Trefusal cases[] = {
      {"empty cells", [] { select('C', 1, 'D', 5); }, false, "No data selected"},
      {"empty cells", [] { select('C', 1, 'D', 5); }, true, "No data columns selected"},
      {"only a switch column",
       [] {
         // The empty list leaves all rows on, so the refusal comes from the kind of column and not
         // from a lack of rows.
         switchoff({});
         select('Z', 1, 'Z', 5);
       },
       true, "No data columns selected"},
      {"text in a data cell",
       [] {
         // The message quotes the cell as typed, with its blanks, although parsing trims them.
         fill('A', {"1", " abc "});
         select('A', 1, 'A', 2);
       },
       false, "Invalid value \" abc \" in row 2 column A"},
      {"text in a data cell",
       [] {
         fill('A', {"1", "1,2,3"});
         select('A', 1, 'A', 2);
       },
       true, "Invalid value \"1,2,3\" in row 2 column A"},
      {"only missing values",
       [] {
         fill('A', {"?", "?"});
         select('A', 1, 'A', 2);
       },
       false, "No valid data in array"},
      {"only missing values",
       [] {
         fill('A', {"?", "?"});
         select('A', 1, 'A', 2);
       },
       true, "No valid data in column A"},
      {"seven group columns", [&] { groups(7); }, false, "Maximum six group columns allowed"},
      {"three group columns", [&] { groups(3); }, true, "Maximum two group columns allowed"},
  };
  for (const Trefusal& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the sheet, since the switch and group columns of one case would otherwise change the
    // next.
    mainForm->initializeGrid(1);
    scope.dialogs.clear();
    c.setup();
    if (c.usecolumns) {
      // The pointer starts out filled, so finding it empty afterwards proves that the refused call
      // cleared it.
      columns = std::make_unique<Tcolumns>();
      EXPECT_FALSE(mainForm->getcolumns(columns));
      EXPECT_FALSE(columns);
    } else {
      arr = std::make_unique<Tmyarray>();
      EXPECT_FALSE(mainForm->getarray(arr, false));
      EXPECT_FALSE(arr);
    }
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(c.message)});
  }
  // Six group columns and two in getcolumns are accepted.
  mainForm->initializeGrid(1);
  // Exactly at the limits: getarray takes six group columns, getcolumns two.
  groups(6);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->numgroups, 6);
  EXPECT_EQ(arr->numgroups6, 2);
  mainForm->initializeGrid(1);
  groups(2);
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(columns->numgroups, 2);
}

// Values whose square or sum could overflow, and the words for infinity and
// not-a-number, are refused where a selection is read, naming the cell as
// typed; the largest size taken keeps a full column's sum of squares finite.
// The selection taken as it is (for writing files) keeps them.
TEST_F(Selection, ValuesBeyondTheLargestSizeAreRefused) {
  // The limit itself is accepted. The square of 1E144 is 1E288, and a double reaches about
  // 1.8E308, so some 1E20 such squares can be added before the sum overflows.
  const QString range = QStringLiteral(": numbers must lie between -1E144 and 1E144");
  const QString nan = QStringLiteral(": not a number");
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    bool accepted;
    double value;
    // Selects the expected ending of the message. Infinity, also when it comes from an overflowing
    // text such as "1e999", is reported as out of range; only "nan" is reported as not a number.
    bool notanumber = false;
  } cases[] = {
      {"1e144", true, 1e144},
      {"-1E144", true, -1e144},
      {"1.0000001e144", false, 1.0000001e144},
      {"-1e145", false, -1e145},
      {"1e308", false, 1e308},
      {"1e999", false, inf},
      {"inf", false, inf},
      {"-INF", false, -inf},
      {"nan", false, std::numeric_limits<double>::quiet_NaN(), true},
      {"\u00A01e308", false, 1e308},  // read outside the plain-ASCII path
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    scope.dialogs.clear();
    fill('A', {"1", "2", "3"});
    fill('B', {"4", "5", QString::fromUtf8(c.text)});
    select('A', 1, 'B', 3);
    ASSERT_TRUE(getarrayasis(*mainForm, arr, false));
    // The value sits in row 3 of the second column. NaN is not equal to itself, so that case needs
    // a test of its own on both sides.
    EXPECT_TRUE(arr->arr[3][2] == c.value || (std::isnan(arr->arr[3][2]) && std::isnan(c.value)));
    EXPECT_EQ(mainForm->getarray(arr, false), c.accepted);
    EXPECT_EQ(mainForm->getcolumns(columns), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(scope.dialogs.shown().empty());
      continue;
    }
    const QString message = QStringLiteral("Invalid value \"%1\" in row 3 column B").arg(QString::fromUtf8(c.text)) +
                            (c.notanumber ? nan : range);
    // The same message twice, once from getarray and once from getcolumns; getarrayasis before
    // them adds none.
    EXPECT_EQ(scope.dialogs.errors(), (QStringList{message, message}));
  }
}

// Counts visible windows only, because hidden top-level widgets may exist without a window having
// opened for the user.
int visiblewindows() {
  int n = 0;
  for (const QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
  return n;
}

// The windows take their data through the selection, so a value beyond the
// largest size gives one message naming the cell and no window, instead of a
// flood of boxes or a result of NaNs.
TEST_F(Selection, WindowsRefuseValuesBeyondTheLargestSizeWithOneMessage) {
  const char* commands[] = {"MenuItemCrosscorrClick", "MenuItemSimpleClick", "MenuItemPCAClick"};
  const char* texts[] = {"1e308", "inf", "nan"};
  for (const char* command : commands)
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(command) + " " + text);
      mainForm->initializeGrid(1);
      scope.dialogs.clear();
      QStringList a, b;
      for (int i = 1; i <= 12; ++i) {
        a.append(QString::number(i));
        b.append(QString::number((i * 7) % 5 + 0.5 * i));
      }
      // Index 3 is data row 4. The other cells hold valid numbers, so this is the only cell that
      // can be refused.
      b[3] = QString::fromLatin1(text);
      fill('A', a);
      fill('B', b);
      select('A', 1, 'B', 12);
      const int windows = visiblewindows();
      // The command counts as run even though its selection is refused; the refusal shows in the
      // dialogs and in the unchanged number of windows.
      ASSERT_TRUE(runcommand(QString::fromLatin1(command)));
      // Handles events still waiting, so that a window or box they bring up is included in the
      // counts below.
      QCoreApplication::processEvents();
      EXPECT_EQ(scope.dialogs.shown().size(), 1u);
      // value(0) gives an empty string if no error was recorded, so the check fails without
      // reading past the end of the list.
      EXPECT_TRUE(scope.dialogs.errors().value(0).startsWith(
          QStringLiteral("Invalid value \"%1\" in row 4 column B").arg(QString::fromLatin1(text))));
      EXPECT_EQ(visiblewindows(), windows);
    }
}

TEST_F(Selection, ReadsTheCurrentSheet) {
  mainForm->mainGrid2->setcell(col('A'), row(1), QStringLiteral("7"));
  mainForm->mainGrid2->setselection({col('A'), row(1), col('A'), row(1)});
  // getarray reads the sheet that is current, so the selection on mainGrid2 has no effect before
  // this call.
  mainForm->setcurrentsheet(2);
  ASSERT_TRUE(mainForm->getarray(arr, false));
  EXPECT_EQ(arr->arr[1][1], 7.0);
  mainForm->setcurrentsheet(1);
}

TEST_F(Selection, FreeingAnEmptyPointerDoesNothing) {
  TmyarrayP none;
  TcolumnsP nocolumns;
  TmainForm::freearray(none);
  TmainForm::freecolumns(nocolumns);
  EXPECT_FALSE(none);
  EXPECT_FALSE(nocolumns);
}

// Splitting by groups.
class GroupsAsColumns : public Selection {
 protected:
  // The values of every split column, with its two labels.
  struct Tsplit {
    // name holds the label from the first group column and name2 the one from the second, or "All"
    // where there is no such column.
    QString name, name2;
    std::vector<double> values;
    bool operator==(const Tsplit&) const = default;
  };
  // Reads the selection again, so columns holds a new record after each call. The columns come in
  // the order of the first group's labels and, within each, the second's.
  std::vector<Tsplit> split() {
    EXPECT_TRUE(mainForm->getcolumns(columns));
    TcolumnsP dest;
    mainForm->getgroups_ascolumns(columns, dest);
    std::vector<Tsplit> out;
    EXPECT_EQ(dest->numcolumns, static_cast<int>(dest->columnlist.size()));
    for (const TcolumnP& c : dest->columnlist) out.push_back({c->name, c->name2, values(*c)});
    return out;
  }
};

TEST_F(GroupsAsColumns, ValuesMeetTheLabelsOfTheirOwnRows) {
  // The data column's first selected cell is empty: its values begin one row
  // below the group column's labels.
  fill('A', {"", "10", "20", "30", "40"});
  fill('B', {"x", "x", "y", "y", "y"}, QStringLiteral("Group"));
  select('A', 1, 'B', 5);
  // Matching by index would give 20 the label of row 2, "x". Matching by grid row gives it "y"
  // from row 3, and 10 gets "x" from row 2.
  EXPECT_EQ(split(), (std::vector<Tsplit>{{"x", "All", {10}}, {"y", "All", {20, 30, 40}}}));
}

TEST_F(GroupsAsColumns, TwoGroupColumnsMissingLabelsAndSwitchedOffRows) {
  fill('A', {"1", "2", "3", "4", "5", "6", "?"});
  fill('B', {"m", "m", "f", "f", "m", "?", "f"}, QStringLiteral("Group"));
  fill('C', {"", "s1", "s1", "s2", "s2", "s1", "s2"}, QStringLiteral("Group"));
  switchoff({5});
  select('A', 1, 'C', 7);
  ASSERT_TRUE(mainForm->getcolumns(columns));
  // The empty cell at the top of C lies before that column's first label, so it makes no group,
  // unlike an empty cell after the labels.
  EXPECT_EQ(columns->group2names, (QStringList{"s1", "s2"}));
  const std::vector<Tsplit> got = split();
  // Row 1 has no second label, row 5 is off and row 6 has a missing first label, so none of them
  // appears. Row 7 keeps its place with a missing value, and the pair "m" and "s2" gets a column
  // although no row belongs to it.
  EXPECT_EQ(got, (std::vector<Tsplit>{{"m", "s1", {2}},
                                      {"m", "s2", {}},
                                      {"f", "s1", {3}},
                                      {"f", "s2", {4, M}}}));
  TcolumnsP dest;
  mainForm->getgroups_ascolumns(columns, dest);
  const Tcolumn& fs2 = *dest->columnlist[3];
  // One number among two cells, since the "?" of row 7 is kept but not counted.
  EXPECT_EQ(fs2.n, 1);
  EXPECT_EQ(fs2.groupnum1, 2);
  EXPECT_EQ(fs2.groupnum2, 2);
  EXPECT_EQ(fs2.colnum, 2);
  EXPECT_EQ(fs2.datatype, "-");
  EXPECT_EQ(elements(fs2.gridrows, 2), (std::vector<int>{row(4), row(7)}));
  EXPECT_EQ(dest->columnlist[1]->nall, 0);
  // The rows are now spread over several columns, so one list of row names no longer fits them.
  EXPECT_TRUE(dest->rownames.isEmpty());
  // The source record stays as it was.
  EXPECT_EQ(columns->numcolumns, 1);
  // Seven rows less the one switched off.
  EXPECT_EQ(columns->columnlist[0]->nall, 6);
}

TEST_F(GroupsAsColumns, OnePairKeepsTheColumnNameAndTheRowNames) {
  fill('A', {"1", "2", "3"});
  select('A', 1, 'A', 3);
  // Without group columns there is a single pair, and the column keeps its own name "A" instead of
  // taking the label "All".
  EXPECT_EQ(split(), (std::vector<Tsplit>{{"A", "All", {1, 2, 3}}}));
  TcolumnsP dest;
  mainForm->getgroups_ascolumns(columns, dest);
  EXPECT_EQ(dest->rownames, (QStringList{"1", "2", "3"}));
}

TEST_F(GroupsAsColumns, AShortGroupColumnRunsToTheEndOfTheDataBeforeIt) {
  fill('A', {"1", "2", "3", "4"});
  fill('B', {"a", "b"}, QStringLiteral("Group"));
  select('A', 1, 'B', 4);
  ASSERT_TRUE(mainForm->getcolumns(columns));
  EXPECT_EQ(columns->group1names, (QStringList{"a", "b", ""}));
  // The labels end at row 2 but the data run to row 4, so rows 3 and 4 share a third group with an
  // empty name and their values are kept.
  EXPECT_EQ(elements(columns->group1nums, 4), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(split(), (std::vector<Tsplit>{{"a", "All", {1}}, {"b", "All", {2}}, {"", "All", {3, 4}}}));
}

TEST_F(GroupsAsColumns, AStringColumnGivesMissingValues) {
  fill('A', {"p", "q"}, QStringLiteral("String"));
  fill('B', {"a", "b"}, QStringLiteral("Group"));
  select('A', 1, 'B', 2);
  // split cannot be used here: it reads through getcolumns, which leaves out "String" columns.
  ASSERT_TRUE(mainForm->getcolumnsandtexts(columns));
  TcolumnsP dest;
  mainForm->getgroups_ascolumns(columns, dest);
  ASSERT_EQ(dest->numcolumns, 2);
  for (const TcolumnP& c : dest->columnlist) {
    EXPECT_EQ(values(*c), std::vector<double>{M});
    EXPECT_EQ(c->n, 0);
  }
}

}  // namespace
}  // namespace vemra
