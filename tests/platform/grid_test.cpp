#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <platform/grid.h>
#include <platform/gridview.h>

#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

Tgrid* filled(int cols, int rows) {
  auto* g = new Tgrid;
  g->setcolcount(cols);
  g->setrowcount(rows);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) g->setcell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
  return g;
}

TEST(Grid, CellsColoursAndCheckBoxes) {
  Tgrid g;
  g.setcolcount(3);
  g.setrowcount(4);
  g.setcell(2, 3, QStringLiteral("µm ß"));
  EXPECT_EQ(g.cells(2, 3), "µm ß");
  EXPECT_TRUE(g.cells(5, 5).isEmpty());  // outside reads as empty
  EXPECT_TRUE(g.cellempty(1, 1));
  EXPECT_EQ(g.cellcolor(1, 1), 0u);
  g.setcellcolor(1, 1, 0xFF000000u);
  EXPECT_EQ(g.cellcolor(1, 1), 0xFF000000u);

  g.setchecktexts(QStringLiteral("1"), QStringLiteral("0"));
  g.addcheckbox(0, 2, true);
  EXPECT_TRUE(g.hascheckbox(0, 2));
  EXPECT_EQ(g.cells(0, 2), "1");
  g.setcheckboxstate(0, 2, false);
  EXPECT_EQ(g.cells(0, 2), "0");
  EXPECT_FALSE(g.checkboxstate(0, 2));
  g.removecheckbox(0, 2);
  EXPECT_FALSE(g.hascheckbox(0, 2));
  EXPECT_EQ(g.cells(0, 2), "0");  // the text stays
}

// Texts of up to 15 bytes are held in the cell, longer ones apart: both kinds,
// and the lengths at the border, survive every way rows move or go.
TEST(Grid, CellTextsOfEveryLengthSurviveRowMoves) {
  const QStringList texts{"", "x", QString(15, u'a'), QString(16, u'b'), "µm ß " + QString(40, u'c'),
                          QString(7, u'\u00B0')};  // 14 bytes of UTF-8
  Tgrid g;
  g.setcolcount(1);
  g.setrowcount(static_cast<int>(texts.size()));
  for (int r = 0; r < texts.size(); ++r) g.setcell(0, r, texts[r]);
  g.insertrows(0, 3);
  g.moverow(4, 8);
  g.moverow(8, 4);
  g.deleterows(0, 3);
  QStringList sorted = texts;
  sorted.removeFirst();  // blank keys follow the sorted rows
  std::sort(sorted.begin(), sorted.end());
  sorted.append(QString());
  g.sortrows(0, 0, g.rowcount() - 1, false,
             [](const QString& a, const QString& b) { return a < b ? -1 : b < a ? 1 : 0; });
  for (int r = 0; r < g.rowcount(); ++r) EXPECT_EQ(g.cells(0, r), sorted[r]) << r;
  g.setcell(0, 1, QString(3, u'z'));  // a long text replaced by a short one and back
  g.setcell(0, 1, QString(20, u'y'));
  EXPECT_EQ(g.cellutf8(0, 1), std::string(20, 'y'));
  g.setrowcount(2);
  g.setrowcount(4);
  EXPECT_TRUE(g.cellempty(0, 3));
  EXPECT_EQ(g.cells(0, 1), QString(20, u'y'));
  g.setcellutf8(0, 1, std::string_view());  // a view without data (the sanitizer build checks the copy)
  EXPECT_TRUE(g.cellempty(0, 1));
}

TEST(Grid, RowAndColumnOperationsMoveEverythingTogether) {
  std::unique_ptr<Tgrid> g(filled(3, 4));
  g->setcellcolor(1, 2, 0xFF112233u);
  g->addcheckbox(2, 2, true);
  g->insertrows(1, 2);
  EXPECT_EQ(g->rowcount(), 6);
  EXPECT_TRUE(g->cellempty(0, 1));
  EXPECT_EQ(g->cells(1, 4), "1,2");
  EXPECT_EQ(g->cellcolor(1, 4), 0xFF112233u);
  EXPECT_TRUE(g->hascheckbox(2, 4));
  g->deleterows(1, 2);
  EXPECT_EQ(g->cells(1, 2), "1,2");
  g->moverow(0, 3);
  EXPECT_EQ(g->cells(0, 3), "0,0");
  EXPECT_EQ(g->cells(0, 0), "0,1");
  g->movecol(2, 0);
  EXPECT_EQ(g->cells(0, 3), "2,0");
  g->insertcols(1, 1);
  EXPECT_TRUE(g->cellempty(1, 1));
  g->deletecols(0, 2);
  EXPECT_EQ(g->colcount(), 2);
  EXPECT_EQ(g->cells(0, 0), "0,1");
}

TEST(Grid, SelectionModes) {
  std::unique_ptr<Tgrid> g(filled(8, 8));
  g->setselection({5, 6, 3, 2});  // corners in any order
  EXPECT_EQ(g->selection().left, 3);
  EXPECT_EQ(g->selection().bottom, 6);
  EXPECT_TRUE(g->isselected(4, 4));
  EXPECT_FALSE(g->isselected(6, 4));
  g->setselectionmode(Tselectionmode::disjunctcolumns);
  g->pickcolumn(6, true);
  EXPECT_TRUE(g->isselected(6, 4));
  EXPECT_FALSE(g->isselected(4, 4));
  EXPECT_FALSE(g->isselected(6, 7));  // outside the rows
  g->setrowcount(4);                  // the selection shrinks with the grid
  EXPECT_EQ(g->selection().bottom, 3);
}

// What header clicks select by themselves, mode by mode.
TEST(Grid, HeaderClicksSelectByTheMode) {
  std::unique_ptr<Tgrid> g(filled(8, 10));
  const auto rect = [&g] {
    const Tgridrect s = g->selection();
    return std::array<int, 4>{s.left, s.top, s.right, s.bottom};
  };
  // Ranges: the whole column, or from the one clicked before.
  g->columnheaderclick(3, false);
  EXPECT_EQ(rect(), (std::array<int, 4>{3, 0, 3, 9}));
  g->columnheaderclick(5, true);
  EXPECT_EQ(rect(), (std::array<int, 4>{3, 0, 5, 9}));
  g->rowheaderclick(4, false);
  EXPECT_EQ(rect(), (std::array<int, 4>{0, 4, 7, 4}));

  // Disjunct columns: each click picks or unpicks one; extend picks a run.
  g->setselectionmode(Tselectionmode::disjunctcolumns);
  g->columnheaderclick(2, false);
  g->columnheaderclick(6, false);
  EXPECT_TRUE(g->isselected(2, 5));
  EXPECT_FALSE(g->isselected(4, 5));
  EXPECT_EQ(rect(), (std::array<int, 4>{2, 0, 6, 9}));
  g->columnheaderclick(2, false);
  EXPECT_FALSE(g->columnpicked(2));
  EXPECT_EQ(rect(), (std::array<int, 4>{6, 0, 6, 9}));
  g->columnheaderclick(4, true);  // from column 2, the one clicked before
  EXPECT_TRUE(g->columnpicked(2) && g->columnpicked(3) && g->columnpicked(4) && g->columnpicked(6));
  EXPECT_FALSE(g->columnpicked(5));
  g->rowheaderclick(3, false);  // a row header is no column pick
  EXPECT_FALSE(g->rowpicked(3));

  // Disjunct rows: only the picked rows are selected.
  g->setselectionmode(Tselectionmode::disjunctrows);
  EXPECT_FALSE(g->columnpicked(6));  // a new mode forgets the picks
  g->rowheaderclick(2, false);
  g->rowheaderclick(5, false);
  EXPECT_TRUE(g->isselected(7, 5));
  EXPECT_FALSE(g->isselected(7, 3));
  EXPECT_TRUE(g->rowselected(2));
  EXPECT_FALSE(g->rowselected(4));
  g->insertrows(3, 2);  // picks move with their rows
  EXPECT_TRUE(g->rowpicked(7));
  EXPECT_FALSE(g->rowpicked(5));
  g->deleterows(7, 1);
  EXPECT_FALSE(g->rowpicked(7));
  EXPECT_TRUE(g->rowpicked(2));

  // No selection: nothing is selected and header clicks change nothing.
  g->setselectionmode(Tselectionmode::none);
  const std::array<int, 4> before = rect();
  g->columnheaderclick(1, false);
  g->rowheaderclick(1, false);
  EXPECT_EQ(rect(), before);
  EXPECT_FALSE(g->isselected(before[0], before[1]));
}

// Column 0 holds the keys, column 1 where each row came from.
std::unique_ptr<Tgrid> keyed(const QStringList& keys) {
  auto g = std::make_unique<Tgrid>();
  g->setcolcount(2);
  g->setrowcount(static_cast<int>(keys.size()) + 2);
  for (int i = 0; i < keys.size(); ++i) {
    g->setcell(0, i + 1, keys[i]);
    g->setcell(1, i + 1, QString::number(i + 1));
  }
  return g;
}

QStringList column(const Tgrid& g, int c) {
  QStringList out;
  for (int r = 0; r < g.rowcount(); ++r) out.append(g.cells(c, r));
  return out;
}

TEST(Grid, ColoursAndCheckBoxesBelowTheLastMarkedRowFollowRowOperations) {
  // Colours and check boxes are kept only down to the last row that has one;
  // rows moved, inserted or cut below it must behave as in a full column.
  std::unique_ptr<Tgrid> g(filled(2, 10));
  g->setcellcolor(1, 1, 0xFF112233u);
  g->addcheckbox(0, 2, true);
  g->insertrows(6, 3);  // below both: nothing moves
  EXPECT_EQ(g->cellcolor(1, 1), 0xFF112233u);
  EXPECT_TRUE(g->hascheckbox(0, 2));
  g->moverow(9, 0);  // from below both to the top: both move down one row
  EXPECT_EQ(g->cellcolor(1, 2), 0xFF112233u);
  EXPECT_EQ(g->cellcolor(1, 1), 0u);
  EXPECT_TRUE(g->hascheckbox(0, 3));
  EXPECT_FALSE(g->hascheckbox(0, 9));
  g->deleterows(2, 20);  // through the end of the sheet
  EXPECT_EQ(g->rowcount(), 2);
  EXPECT_EQ(g->cellcolor(1, 1), 0u);
  g->setcellcolor(0, 1, 0xFF445566u);
  g->setrowcount(1);
  g->setrowcount(5);  // a row cut off comes back without its colour
  EXPECT_EQ(g->cellcolor(0, 1), 0u);
  g->setcellcolor(0, 4, 0u);  // no colour below the stored part stays none
  EXPECT_EQ(g->cellcolor(0, 4), 0u);

  // Heading colours on a tall sheet cost nothing per data row.
  Tgrid tall;
  tall.setcolcount(4);
  tall.setrowcount(10000);
  for (int c = 0; c < 4; ++c) tall.setcellcolor(c, 0, 0xFF112233u);
  EXPECT_LT(tall.storagebytes(), 10000u * (4u * 16u + sizeof(int)) + 4096u);  // texts and row heights
}

int bynumber(const QString& a, const QString& b) { return a.toInt() < b.toInt() ? -1 : a.toInt() > b.toInt(); }

TEST(Grid, SortRowsIsStableAndKeepsBlankKeysLast) {
  // Keys 2, -, 1, 2, 1, - in rows 1..6; rows 0 and 7 lie outside the range.
  std::unique_ptr<Tgrid> g = keyed({"2", "", "1", "2", "1", ""});
  g->setcell(0, 0, QStringLiteral("9"));
  g->setcellcolor(1, 3, 0xFF112233u);
  g->addcheckbox(1, 2, true);
  g->setcell(1, 2, QStringLiteral("2"));
  g->setrowheight(2, 0);
  g->sortrows(0, 1, 6, false, bynumber);
  EXPECT_EQ(column(*g, 0), (QStringList{"9", "1", "1", "2", "2", "", "", ""}));
  EXPECT_EQ(column(*g, 1), (QStringList{"", "3", "5", "1", "4", "2", "6", ""}));
  EXPECT_EQ(g->cellcolor(1, 1), 0xFF112233u);
  EXPECT_EQ(g->cellcolor(1, 3), 0u);
  EXPECT_TRUE(g->hascheckbox(1, 5));
  EXPECT_FALSE(g->hascheckbox(1, 2));
  EXPECT_EQ(g->rowheight(5), 0);
  EXPECT_EQ(g->rowheight(2), g->defaultrowheight());

  // Descending: equal keys still keep their order, blanks still come last.
  g = keyed({"2", "", "1", "2", "1", ""});
  g->sortrows(0, 1, 6, true, bynumber);
  EXPECT_EQ(column(*g, 1), (QStringList{"", "1", "4", "3", "5", "2", "6", ""}));

  // A part of the rows; a range outside the grid is cut to it.
  g = keyed({"3", "2", "1"});
  g->sortrows(0, 2, 3, false, bynumber);
  EXPECT_EQ(column(*g, 1), (QStringList{"", "1", "3", "2", ""}));
  g->sortrows(0, -5, 99, false, bynumber);
  EXPECT_EQ(column(*g, 0), (QStringList{"1", "2", "3", "", ""}));
}

TEST(Grid, SortRowsSurvivesAComparisonThatIsNoOrder) {
  // Every text comes before every other: no order exists, yet each row
  // stays exactly once.
  std::unique_ptr<Tgrid> g = keyed({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  g->sortrows(0, 1, 9, false, [](const QString&, const QString&) { return -1; });
  QStringList rows = column(*g, 1);
  rows.sort();
  EXPECT_EQ(rows, (QStringList{"", "", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(Grid, DeleteMarkedRowsAndColumnsAtOnce) {
  std::unique_ptr<Tgrid> g(filled(4, 5));
  g->setcellcolor(1, 4, 0xFF112233u);
  g->setselectionmode(Tselectionmode::disjunctrows);
  g->pickrow(2, true);
  g->pickrow(3, true);
  g->pickrow(4, true);
  g->deleterows({0, 1, 0, 1});  // rows 1 and 3; the marks end before row 4
  EXPECT_EQ(column(*g, 0), (QStringList{"0,0", "0,2", "0,4"}));
  EXPECT_EQ(g->cellcolor(1, 2), 0xFF112233u);
  EXPECT_FALSE(g->rowpicked(0));
  EXPECT_TRUE(g->rowpicked(1));
  EXPECT_TRUE(g->rowpicked(2));
  g->deletecols({1, 0, 0, 1, 1});
  EXPECT_EQ(g->colcount(), 2);
  EXPECT_EQ(column(*g, 0), (QStringList{"1,0", "1,2", "1,4"}));
  EXPECT_EQ(column(*g, 1), (QStringList{"2,0", "2,2", "2,4"}));
}

TEST(Grid, BatchedUpdatesNotifyOnce) {
  Tgrid g;
  QSignalSpy content(&g, &Tgrid::contentchanged);
  QSignalSpy layout(&g, &Tgrid::layoutchanged);
  g.beginupdate();
  g.beginupdate();
  g.setcolcount(5);
  g.setrowcount(5);
  for (int i = 0; i < 5; ++i) g.setcell(i, i, QStringLiteral("x"));
  g.endupdate();
  EXPECT_EQ(content.count(), 0);
  g.endupdate();
  EXPECT_EQ(content.count(), 1);
  EXPECT_EQ(layout.count(), 1);
}

// Contents swapped into a new grid leave the grid as new, and a second swap
// puts them back whatever the grid held meanwhile; the settings stay each
// grid's own, and each grid tells its views.
TEST(Grid, SwappedContentsPutAGridBack) {
  std::unique_ptr<Tgrid> g(filled(4, 5));
  g->setchecktexts(QStringLiteral("1"), QStringLiteral("0"));
  g->setselectionmode(Tselectionmode::disjunctcolumns);
  g->setcellcolor(1, 2, 0xFF00FF00u);
  g->addcheckbox(3, 4, true);
  g->setheaderpicture(2, QImage(4, 4, QImage::Format_ARGB32));
  g->setrowheight(1, 0);
  g->setcolwidth(2, 33);
  g->setfixedrows(2);
  g->setfixedcols(1);
  g->setspan(1, 1, 2, 1);
  g->pickcolumn(2, true);
  g->setselection({1, 2, 3, 4});
  g->setfocusedcell(2, 3);

  Tgrid kept;
  kept.swapcontents(*g);
  EXPECT_EQ(g->rowcount(), 0);
  EXPECT_EQ(g->colcount(), 0);
  EXPECT_FALSE(g->columnpicked(2));
  g->setcolcount(9);
  g->setrowcount(2);
  g->setcell(1, 1, QStringLiteral("meanwhile"));
  g->setdefaultsizes(10, 10);
  QSignalSpy layout(g.get(), &Tgrid::layoutchanged);
  QSignalSpy keptlayout(&kept, &Tgrid::layoutchanged);
  g->swapcontents(kept);

  EXPECT_EQ(layout.count(), 1);
  EXPECT_EQ(keptlayout.count(), 1);
  EXPECT_EQ(g->colcount(), 4);
  EXPECT_EQ(g->rowcount(), 5);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 5; ++r)
      if (c != 3 || r != 4) {
        EXPECT_EQ(g->cells(c, r), QStringLiteral("%1,%2").arg(c).arg(r));
      }
  EXPECT_EQ(g->cellcolor(1, 2), 0xFF00FF00u);
  EXPECT_TRUE(g->hascheckbox(3, 4));
  EXPECT_EQ(g->cells(3, 4), "1");
  EXPECT_FALSE(g->headerpicture(2).isNull());
  EXPECT_EQ(g->rowheight(1), 0);
  EXPECT_EQ(g->colwidth(2), 33);
  EXPECT_EQ(g->fixedrows(), 2);
  EXPECT_EQ(g->fixedcols(), 1);
  EXPECT_EQ(g->spans().size(), 1u);
  EXPECT_TRUE(g->columnpicked(2));
  EXPECT_EQ(g->selection().top, 2);
  EXPECT_EQ(g->selection().bottom, 4);
  EXPECT_EQ(g->focusedcol(), 2);
  EXPECT_EQ(g->focusedrow(), 3);
  EXPECT_EQ(g->defaultcolwidth(), 10);
  EXPECT_EQ(g->selectionmode(), Tselectionmode::disjunctcolumns);
  EXPECT_EQ(kept.cells(1, 1), "meanwhile");
  EXPECT_EQ(kept.colcount(), 9);
  EXPECT_EQ(kept.checktext(), "True");
}

TEST(GridView, HeadersHiddenSizesAndEditing) {
  std::unique_ptr<Tgrid> g(filled(5, 6));
  g->setfixedrows(3);
  g->setfixedcols(4);
  g->setrowheight(1, 0);
  g->setcolwidth(2, 0);
  TgridView view(g.get());
  QAbstractItemModel* m = view.model();
  EXPECT_EQ(m->rowCount(), 5);
  EXPECT_EQ(m->columnCount(), 4);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "1,0");
  EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "0,1");
  EXPECT_TRUE(view.isRowHidden(0));
  EXPECT_TRUE(view.isColumnHidden(1));
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);  // fixed cell (1,1)
  const QModelIndex data = view.viewindex(4, 4);
  ASSERT_TRUE(m->flags(data) & Qt::ItemIsEditable);
  QSignalSpy edited(view.gridmodel(), &TgridModel::celledited);
  EXPECT_TRUE(m->setData(data, QStringLiteral("7.5"), Qt::EditRole));
  EXPECT_EQ(g->cells(4, 4), "7.5");
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited[0][0].toInt(), 4);
}

TEST(GridView, SelectionFollowsTheGridBothWays) {
  std::unique_ptr<Tgrid> g(filled(8, 8));
  g->setfixedrows(1);
  g->setfixedcols(1);
  TgridView view(g.get());
  g->setselection({2, 3, 4, 5});
  EXPECT_TRUE(view.selectionModel()->isSelected(view.viewindex(3, 4)));
  EXPECT_FALSE(view.selectionModel()->isSelected(view.viewindex(5, 4)));
  view.selectionModel()->select(QItemSelection(view.viewindex(1, 1), view.viewindex(2, 6)),
                                QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(g->selection().left, 1);
  EXPECT_EQ(g->selection().right, 2);
  EXPECT_EQ(g->selection().bottom, 6);
}

// A shown view of a grid with one fixed row and column.
class ShownGridView : public ::testing::Test {
 protected:
  ShownGridView() : g(filled(6, 8)), view(g.get()) {
    g->setfixedrows(1);
    g->setfixedcols(1);
    view.resize(600, 400);
    view.show();
    QApplication::processEvents();
  }
  // The middle of a header section of grid column c (row r).
  QPoint columnheaderpoint(int c) const {
    const QHeaderView* h = view.horizontalHeader();
    return {h->sectionViewportPosition(c - 1) + h->sectionSize(c - 1) / 2, h->height() / 2};
  }
  QPoint rowheaderpoint(int r) const {
    const QHeaderView* h = view.verticalHeader();
    return {h->width() / 2, h->sectionViewportPosition(r - 1) + h->sectionSize(r - 1) / 2};
  }
  std::unique_ptr<Tgrid> g;
  TgridView view;
};

// Cells written one by one outside an update reach the view as one refresh
// of the cells and one of each header when the event loop next runs, with
// every text as last written.
TEST_F(ShownGridView, CellsWrittenOneByOneRefreshTheViewOnce) {
  QAbstractItemModel* m = view.model();
  QSignalSpy cells(m, &QAbstractItemModel::dataChanged);
  QSignalSpy headers(m, &QAbstractItemModel::headerDataChanged);
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 8; ++r) g->setcell(c, r, QStringLiteral("w%1").arg(c * 8 + r));
  EXPECT_EQ(cells.count(), 0);
  QApplication::processEvents();
  EXPECT_EQ(cells.count(), 1);
  EXPECT_EQ(headers.count(), 2);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "w8");
  EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "w1");
  EXPECT_EQ(m->data(view.viewindex(5, 7)).toString(), "w47");
  g->setcell(2, 2, QStringLiteral("again"));
  QApplication::processEvents();
  EXPECT_EQ(cells.count(), 2);
}

TEST(GridView, SpansShowMergedCellsAndGoWithAResize) {
  std::unique_ptr<Tgrid> g(filled(4, 5));
  g->setfixedrows(1);
  TgridView view(g.get());
  g->setspan(0, 2, 9, 1);  // cut to the grid's 4 columns
  g->setspan(1, 0, 2, 1);  // reaches into the header row: kept, not shown
  ASSERT_EQ(g->spans().size(), 2u);
  EXPECT_EQ(g->spans()[0].right, 3);
  EXPECT_EQ(view.columnSpan(1, 0), 4);  // grid row 2 is view row 1
  EXPECT_EQ(view.rowSpan(1, 0), 1);
  EXPECT_EQ(view.columnSpan(0, 1), 1);
  EXPECT_FALSE(g->boldcell(0, 2));
  g->setspan(0, 2, 4, 1, true);  // a heading row: replaces the span, bold
  EXPECT_TRUE(g->boldcell(0, 2));
  EXPECT_FALSE(g->boldcell(1, 2));
  EXPECT_EQ(view.columnSpan(1, 0), 4);
  g->setspan(0, 2, 1, 1);  // a 1 x 1 span removes the old one
  EXPECT_EQ(g->spans().size(), 1u);
  EXPECT_FALSE(g->boldcell(0, 2));
  g->setspan(0, 3, 2, 1);
  g->setrowcount(6);
  EXPECT_TRUE(g->spans().empty());
  EXPECT_EQ(view.columnSpan(2, 0), 1);
}

TEST_F(ShownGridView, HeaderClicksAreFixedCellClicksThatSelectByTheMode) {
  QSignalSpy fixed(&view, &TgridView::fixedcellclicked);
  QSignalSpy cells(&view, &TgridView::cellclicked);
  QSignalSpy doubled(&view, &TgridView::fixedcelldoubleclicked);
  QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {}, columnheaderpoint(3));
  ASSERT_EQ(fixed.count(), 1);
  EXPECT_EQ(fixed[0], (QList<QVariant>{3, 0}));
  EXPECT_EQ(cells.count(), 1);
  EXPECT_TRUE(g->isselected(3, 7));
  EXPECT_FALSE(g->isselected(2, 7));
  EXPECT_TRUE(view.selectionModel()->isSelected(view.viewindex(3, 5)));
  QTest::mouseClick(view.verticalHeader()->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowheaderpoint(2));
  EXPECT_EQ(fixed[1], (QList<QVariant>{0, 2}));
  QTest::mouseDClick(view.verticalHeader()->viewport(), Qt::LeftButton, {}, rowheaderpoint(4));
  ASSERT_EQ(doubled.count(), 1);
  EXPECT_EQ(doubled[0], (QList<QVariant>{0, 4}));
  // A press on a cell; the corner is the fixed cell (0, 0) and selects nothing.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.viewindex(4, 6)).center());
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.viewindex(4, 6)).center());
  EXPECT_EQ(cells.last(), (QList<QVariant>{4, 6}));
  auto* corner = view.findChild<QAbstractButton*>();
  ASSERT_TRUE(corner);
  QTest::mouseClick(corner, Qt::LeftButton);
  EXPECT_EQ(fixed.last(), (QList<QVariant>{0, 0}));
  EXPECT_FALSE(g->isselected(2, 2));
}

// The corner shows the fixed cell (0, 0)'s text, as a table's corner heading.
TEST_F(ShownGridView, TheCornerShowsTheFixedCellsText) {
  auto* corner = view.findChild<QAbstractButton*>();
  ASSERT_TRUE(corner);
  corner->resize(60, 24);
  g->setcell(0, 0, QString());
  QApplication::processEvents();
  const QImage blank = corner->grab().toImage();
  g->setcell(0, 0, QStringLiteral("Clique 1"));
  QApplication::processEvents();
  const QImage headed = corner->grab().toImage();
  EXPECT_NE(headed, blank);
  g->setcell(0, 0, QString());
  QApplication::processEvents();
  EXPECT_EQ(corner->grab().toImage(), blank);
}

TEST_F(ShownGridView, PasteGrowsTheGridAndReportsEveryCell) {
  QStringList events;
  QObject::connect(&view, &TgridView::beforepastecell, [&](int c, int r) { events << QStringLiteral("b%1,%2").arg(c).arg(r); });
  QObject::connect(&view, &TgridView::afterpastecell,
                   [&](int c, int r, const QString& t) { events << QStringLiteral("a%1,%2=%3").arg(c).arg(r).arg(t); });
  QObject::connect(&view, &TgridView::pasted, [&] { events << QStringLiteral("pasted"); });
  QSignalSpy changed(&view, &TgridView::cellschanged);
  // A cell being edited keeps what was typed.
  view.edit(view.viewindex(2, 2));
  auto* editor = view.viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->setText(QStringLiteral("typed"));
  view.pastegrows = true;
  g->setselection({5, 7, 5, 7});
  view.pastetext(QStringLiteral("1\t2\r\n3\r\n"));
  EXPECT_EQ(events, (QStringList{"b5,7", "a5,7=1", "b6,7", "a6,7=2", "b5,8", "a5,8=3", "pasted"}));
  EXPECT_EQ(g->colcount(), 7);
  EXPECT_EQ(g->rowcount(), 9);
  EXPECT_EQ(g->cells(6, 7), "2");
  EXPECT_EQ(g->cells(2, 2), "typed");
  EXPECT_EQ(changed.count(), 1);

  // Without growing, what lies outside is left out.
  events.clear();
  view.pastegrows = false;
  g->setselection({6, 8, 6, 8});
  view.pastetext(QStringLiteral("x\ty\r\nz"));
  EXPECT_EQ(events, (QStringList{"b6,8", "a6,8=x", "pasted"}));
  EXPECT_EQ(g->colcount(), 7);

  // A read-only view neither pastes nor cuts.
  view.gridmodel()->readonly = true;
  view.pastetext(QStringLiteral("q"));
  view.cuttoclipboard();
  EXPECT_EQ(g->cells(6, 8), "x");
}

TEST_F(ShownGridView, CutCopiesAndEmptiesTheSelection) {
  QSignalSpy changed(&view, &TgridView::cellschanged);
  g->setselection({2, 3, 3, 4});
  view.copytoclipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "2,3\t3,3\r\n2,4\t3,4\r\n");
  EXPECT_EQ(changed.count(), 0);
  view.cuttoclipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "2,3\t3,3\r\n2,4\t3,4\r\n");
  EXPECT_TRUE(g->cellempty(3, 4));
  EXPECT_EQ(g->cells(4, 4), "4,4");
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(ShownGridView, PicklistAndColourEditors) {
  view.celleditor = [](int c, int) {
    if (c == 2) return Tcelleditor{Tcelleditor::picklist, {"Dot", "Plus", "Star"}};
    if (c == 3) return Tcelleditor{Tcelleditor::color, {}};
    return Tcelleditor{};
  };
  QSignalSpy edited(view.gridmodel(), &TgridModel::celledited);
  // The list opens on the first click and commits the item chosen.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.viewindex(2, 4)).center());
  auto* combo = view.viewport()->findChild<QComboBox*>();
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->count(), 3);
  emit combo->activated(2);
  EXPECT_EQ(g->cells(2, 4), "Star");
  ASSERT_EQ(edited.count(), 1);
  QApplication::processEvents();

  // The colour picker sets the cell's colour; a cancelled one changes nothing.
  test::TdialogScope scope;
  scope.dialogs.answercolor(QColor(255, 0, 0));
  view.edit(view.viewindex(3, 5));
  EXPECT_EQ(g->cellcolor(3, 5), 0xFFFF0000u);
  EXPECT_EQ(edited.count(), 2);
  EXPECT_EQ(edited.last(), (QList<QVariant>{3, 5}));
  EXPECT_EQ(scope.dialogs.texts("color").size(), 1);
}

TEST_F(ShownGridView, DroppedFilesAndDraggedRows) {
  QSignalSpy dropped(&view, &TgridView::filesdropped);
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.dat")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.dat"))});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(view.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
  QCoreApplication::sendEvent(view.viewport(), &drop);
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped[0][0].toStringList(), (QStringList{"/tmp/a.dat", "/tmp/b.dat"}));
  QMimeData text;
  text.setText(QStringLiteral("no file"));
  QDragEnterEvent textenter(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(view.viewport(), &textenter);
  EXPECT_FALSE(textenter.isAccepted());

  // A dragged header section moves the grid's row, where both places allow it.
  QSignalSpy changed(&view, &TgridView::cellschanged);
  view.candragrow = [](int r) { return r >= 2; };
  view.setdragging(true);
  view.verticalHeader()->moveSection(4, 1);  // grid row 5 to row 2
  view.verticalHeader()->moveSection(2, 0);  // grid row 3 to row 1: not allowed
  QApplication::processEvents();
  EXPECT_EQ(g->cells(0, 2), "0,5");
  EXPECT_EQ(g->cells(0, 3), "0,2");
  EXPECT_EQ(g->cells(0, 1), "0,1");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(view.verticalHeader()->visualIndex(4), 4);  // the header stays in order
}

}  // namespace
}  // namespace vemra
