#include <QSignalSpy>
#include <gtest/gtest.h>

#include <platform/grid.h>
#include <platform/gridview.h>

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

}  // namespace
}  // namespace vemra
