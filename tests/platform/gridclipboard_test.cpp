/*
 * Checks that clipboard text splits into rows of cells at tabs and line ends, and that a grid's
 * selection written as such text reads back as the same cells.
 */
#include <gtest/gtest.h>

#include <platform/grid.h>
#include <platform/gridclipboard.h>

namespace vemra {
namespace {

// Rows may differ in length: a short line is expected as it stands, not padded to the longest.
struct Tclipcase {
  const char* text;
  std::vector<QStringList> rows;
};

TEST(GridClipboard, ReadingClipboardText) {
  const Tclipcase cases[] = {
      {"", {}},
      {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"1\t2\n3", {{"1", "2"}, {"3"}}},
      {"a\rb\r", {{"a"}, {"b"}}},
      {"a\t\tc\t\r\n", {{"a", "", "c", ""}}},
      {"a\r\n\r\nb", {{"a"}, {""}, {"b"}}},  // an empty line is a row of one empty cell
      {"\"x\ty\"\t\"two\r\nlines\"\r\n", {{"x\ty", "two\r\nlines"}}},
      {"\"say \"\"hi\"\"\"\t5", {{"say \"hi\"", "5"}}},
      {"5\" long\t\"open", {{"5\" long", "\"open"}}},  // quotes that do not enclose a cell stay
      {"\"a\"b\t1", {{"\"a\"b", "1"}}},
  };
  for (const Tclipcase& c : cases) EXPECT_EQ(cliptextcells(QString::fromUtf8(c.text)), c.rows) << c.text;
}

TEST(GridClipboard, SelectedCellsAsTextReadBackUnchanged) {
  Tgrid g;
  g.setcolcount(5);
  g.setrowcount(4);
  g.setcell(1, 1, QStringLiteral("a\tb"));
  g.setcell(2, 1, QStringLiteral("\"q\""));
  g.setcell(1, 2, QStringLiteral("two\nlines"));
  g.setcell(3, 2, QStringLiteral("7"));
  g.setselection({1, 1, 3, 2});
  const QString text = selectedcellstext(g);
  // A cell holding a tab, line break or quote is enclosed in quotes and its own quotes are
  // doubled, so "q" becomes """q""". Empty cells keep their tabs, which holds later cells in their
  // columns.
  EXPECT_EQ(text, "\"a\tb\"\t\"\"\"q\"\"\"\t\r\n\"two\nlines\"\t\t7\r\n");
  EXPECT_EQ(cliptextcells(text), (std::vector<QStringList>{{"a\tb", "\"q\"", ""}, {"two\nlines", "", "7"}}));

  // Picked columns only, over the rectangle's rows.
  g.setselectionmode(Tselectionmode::disjunctcolumns);
  g.pickcolumn(1, true);
  g.pickcolumn(3, true);
  g.setselection({1, 2, 3, 3});
  // Column 2 is inside the rectangle but not picked, so one tab joins columns 1 and 3; the empty
  // row 3 still gives a line.
  EXPECT_EQ(selectedcellstext(g), "\"two\nlines\"\t7\r\n\t\r\n");
  g.setselectionmode(Tselectionmode::none);
  EXPECT_EQ(selectedcellstext(g), "");
}

}  // namespace
}  // namespace vemra
