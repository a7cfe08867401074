#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include <cmath>

#include <kit/commands.h>
#include <graph/paintbox.h>
#include <plots/piechart.h>
#include <plots/piechartUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

TEST(PieChart, SlicesClockwiseFromTheTop) {
  test::Ttestgraph t;
  Tpieoptions o;
  o.rowlabels = true;
  const TcolumnsP c = test::testcolumns(3, {{"a", {1, 1, 2}}});
  EXPECT_FALSE(piechartplot(*t.g, *c, o));
  const auto sectors = test::objectsof(*t.g, otype::Sector);
  ASSERT_EQ(sectors.size(), 3u);
  const double spans[3][2] = {{0, 90}, {-90, 0}, {-270, -90}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(sectors[i]->a1, spans[i][0]);
    EXPECT_DOUBLE_EQ(sectors[i]->a2, spans[i][1]);
    EXPECT_EQ(sectors[i]->r, 100);
  }
  // Labels at 120 along the mid-angles 45, 315 and 180 degrees: left-aligned
  // on the right half, right-aligned on the left, each with a leader line.
  const auto left = test::objectsof(*t.g, otype::Txt);
  const auto right = test::objectsof(*t.g, otype::TxtRight);
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 1u);
  const double d = 120 / std::sqrt(2.0);
  EXPECT_EQ(left[0]->text, " r1");
  EXPECT_NEAR(left[0]->x1, d, 1e-9);
  EXPECT_NEAR(left[0]->y1, d, 1e-9);
  EXPECT_EQ(left[1]->text, " r2");
  EXPECT_NEAR(left[1]->y1, -d, 1e-9);
  EXPECT_EQ(right[0]->text, "r3  ");
  EXPECT_NEAR(right[0]->x1, -120, 1e-9);
  EXPECT_NEAR(right[0]->y1, 0, 1e-9);
  const auto leaders = test::objectsof(*t.g, otype::Line);
  ASSERT_EQ(leaders.size(), 3u);
  EXPECT_NEAR(leaders[2]->x1, -105, 1e-9);
  EXPECT_NEAR(leaders[2]->x2, -120, 1e-9);
  EXPECT_EQ(t.g->legendstringlist, (QStringList{"r1", "r2", "r3"}));
  EXPECT_TRUE(t.g->legend);
}

// "Explode one" moves its row's slice once, also together with "Explode all".
TEST(PieChart, Explode) {
  const TcolumnsP c = test::testcolumns(3, {{"a", {1, 1, 2}}});
  const double s = 15 / std::sqrt(2.0);
  struct Tcase {
    bool all;
    std::int32_t row;  // grid row of the chosen slice, 0 for "None"
    double x2, y2;     // the second slice's centre
    double x3;         // the third's
  } cases[] = {{false, 0, 0, 0, 0}, {false, 4, s, -s, 0}, {true, 4, s, -s, -15}, {true, 0, s, -s, -15}};
  for (const Tcase& k : cases) {
    test::Ttestgraph t;
    Tpieoptions o;
    o.explodeall = k.all;
    o.exploderow = k.row;
    o.doughnut = true;
    piechartplot(*t.g, *c, o);
    const auto sectors = test::objectsof(*t.g, otype::Sector);
    EXPECT_NEAR(sectors[1]->x1r, k.x2, 1e-9) << k.all << k.row;
    EXPECT_NEAR(sectors[1]->y1r, k.y2, 1e-9) << k.all << k.row;
    EXPECT_NEAR(sectors[2]->x1r, k.x3, 1e-9) << k.all << k.row;
    // The doughnut stays at the pie's centre.
    const auto disc = test::objectsof(*t.g, otype::Bubble);
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(disc[0]->x1, 0);
    EXPECT_EQ(disc[0]->r, 50);
  }
}

// Two pies: titles, the fixed viewport; a pie of no positive sum has its
// title only; missing and negative values get no slice and keep the other
// slices' colours by their own rows.
TEST(PieChart, SeveralPiesAndGaps) {
  test::Ttestgraph t;
  Tpieoptions o;
  o.doughnut = true;
  const TcolumnsP c = test::testcolumns(3, {{"a", {1, M, 2}}, {"b", {0, -1, 0}}, {"c", {-1, 3}, 1}});
  EXPECT_TRUE(piechartplot(*t.g, *c, o));
  EXPECT_EQ(t.g->xscalestart, -180);
  EXPECT_EQ(t.g->xscaleend, 980);
  EXPECT_EQ(t.g->yscalestart, -180);
  EXPECT_EQ(t.g->yscaleend, 180);
  const auto titles = test::objectsof(*t.g, otype::TxtCenter);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[1]->text, "b");
  EXPECT_EQ(titles[1]->x1, 400);
  EXPECT_EQ(titles[1]->y1, 165);
  const auto sectors = test::objectsof(*t.g, otype::Sector);
  ASSERT_EQ(sectors.size(), 3u);
  EXPECT_DOUBLE_EQ(sectors[1]->a1, -270);  // 2 of a sum of 3
  EXPECT_EQ(sectors[1]->Color, t.g->legendcolors[3]);
  EXPECT_NE(sectors[0]->Color, sectors[1]->Color);
  // Column c starts on the second row: its value 3 is row r3's slice, a whole pie.
  EXPECT_EQ(sectors[2]->x1r, 800);
  EXPECT_EQ(sectors[2]->Color, t.g->legendcolors[3]);
  EXPECT_EQ(test::objectsof(*t.g, otype::Bubble).size(), 2u);  // none on the empty pie
}

TEST(PieChart, PaintBoxHeight) {
  EXPECT_EQ(piepaintboxheight(360, 1), 360);
  EXPECT_EQ(piepaintboxheight(760, 2), 360 + 83);
  const int extra[] = {0, 83, 109, 123, 130};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(piepaintboxheight(0, n), extra[n - 1]);
}

class PieWindow : public test::ProgramTest {
 protected:
  TpiechartForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemPiechartClick")));
    return existingform<TpiechartForm>(mainForm);
  }
  test::TdialogScope scope;
};

// "Explode one" lists the first column's rows; six columns are refused and
// the window keeps its selection and graph; negative values are reported
// once per run.
TEST_F(PieWindow, ExplodeItemsRefusalAndWarning) {
  for (int c = 0; c < 6; ++c) filldata(c, QStringLiteral("c%1").arg(c), {"1", "2", "-3"});
  for (int r = 0; r < 3; ++r) sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("row%1").arg(r + 1));
  selectdata(0, 1, 2);
  TpiechartForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->explodeCombo->count(), 3);
  EXPECT_EQ(form->explodeCombo->itemText(2), "row2");
  form->explodeCombo->setCurrentIndex(2);
  EXPECT_NE(test::objectsof(*form->frame.grc, otype::Sector)[1]->x1r, 0);
  form->frame.grc->penwidth = 5;  // a setting made in "Graph settings"

  selectdata(0, 5, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Max 5 columns"});
  EXPECT_EQ(form->columns->numcolumns, 2);

  selectdata(0, 1, 3);
  run();
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")), QStringList{"Negative values are not shown"});
  EXPECT_EQ(form->frame.grc->penwidth, 5);
  form->legendCheck->setChecked(false);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")).size(), 1);
  const int w = form->frame.plotBox->width();
  EXPECT_EQ(form->frame.plotBox->height(), piepaintboxheight(w, 2));
}

// Columns that sum to 0 get no slices: the empty plot says why, and the
// hint goes once a column has a positive sum.
TEST_F(PieWindow, ColumnsWithoutAPositiveSumSayWhyThePlotIsEmpty) {
  filldata(0, "zeros", {"0", "0", "?"});
  selectdata(0, 0, 3);
  TpiechartForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_TRUE(test::objectsof(*form->frame.grc, otype::Sector).empty());
  EXPECT_EQ(form->frame.plotBox->hint, "No column has a positive sum");
  filldata(0, "counts", {"0", "2", "?"});
  run();
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Sector).size(), 2u);
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
