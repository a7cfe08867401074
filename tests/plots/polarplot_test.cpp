#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <graph/paintbox.h>
#include <plots/polarplot.h>
#include <plots/polarplotUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

TEST(PolarPlot, Conventions) {
  struct Tcase {
    double a, r;
    bool geographic;
    double x, y;
  } cases[] = {{0, 1, false, 1, 0}, {0, 1, true, 0, 1},    {90, 1, false, 0, 1},
               {90, 1, true, 1, 0}, {0, -2, false, -2, 0}, {225, 2, true, -std::sqrt(2.0), -std::sqrt(2.0)}};
  for (const Tcase& c : cases) {
    double x = 0, y = 0;
    polarpoint(c.a, c.r, c.geographic, x, y);
    EXPECT_NEAR(x, c.x, 1e-12) << c.a << " " << c.geographic;
    EXPECT_NEAR(y, c.y, 1e-12) << c.a << " " << c.geographic;
  }
}

// A negative radius sets R by its size; rows with a missing angle or radius
// add no point, spoke or hull vertex; the labels are added, invisible.
TEST(PolarPlot, PointsSpokesAndMissingRows) {
  test::Ttestgraph t;
  Tpolaroptions o;
  o.spokes = true;
  o.line = true;
  o.hulls = true;
  o.grid = Tpolargrid::none;
  o.radiusvalues = true;
  const TcolumnsP c = test::testcolumns(5, {{"angle", {0, 90, M, 180, 270}}, {"radius", {-2, 1, 1, 1, M}}});
  polarplot(*t.g, *c, o);
  EXPECT_EQ(t.g->xscaleend, 2.5);
  EXPECT_EQ(t.g->yscalestart, -2.5);
  EXPECT_EQ(test::objectsof(*t.g, otype::Dot).size(), 3u);
  const auto spokes = test::objectsof(*t.g, otype::Line);
  ASSERT_EQ(spokes.size(), 3u);
  EXPECT_NEAR(spokes[0]->x2, -2, 1e-12);
  EXPECT_EQ(spokes[0]->width, 2);
  EXPECT_EQ(test::objectsof(*t.g, otype::Polygon).size(), 1u);
  const auto labels = test::objectsof(*t.g, otype::Txt);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_FALSE(labels[0]->visible);
  EXPECT_EQ(t.g->xlabeltext, "angle");
  EXPECT_FALSE(t.g->legend);
}

// The grids' circles, lines and labels in both conventions.
TEST(PolarPlot, Grids) {
  const TcolumnsP c = test::testcolumns(1, {{"a", {0}}, {"r", {2}}});
  struct Tcase {
    Tpolargrid grid;
    bool geographic;
    std::size_t circles, lines;
    QStringList radii;
    QString top;  // the angle label above the centre
  } cases[] = {
      {Tpolargrid::coarse, false, 2, 2, {"2", "1"}, "90"},
      {Tpolargrid::coarse, true, 2, 2, {"2", "1"}, "0"},
      {Tpolargrid::fine, false, 4, 12, {"0.5", "1", "1.5", "2"}, "90"},
      {Tpolargrid::fine, true, 4, 12, {"0.5", "1", "1.5", "2"}, "0"},
      {Tpolargrid::none, false, 0, 0, {}, ""},
  };
  for (const Tcase& k : cases) {
    test::Ttestgraph t;
    Tpolaroptions o;
    o.points = false;
    o.grid = k.grid;
    o.geographic = k.geographic;
    o.radiusvalues = true;
    polarplot(*t.g, *c, o);
    EXPECT_EQ(test::objectsof(*t.g, otype::Ellipse).size(), k.circles);
    EXPECT_EQ(test::objectsof(*t.g, otype::Line).size(), k.lines);
    QStringList radii;
    for (const grobject* text : test::objectsof(*t.g, otype::Txt))
      if (text->visible) radii << text->text;
    EXPECT_EQ(radii, k.radii);
    QString top;
    for (const grobject* text : test::objectsof(*t.g, otype::TxtCenter))
      if (std::abs(text->x1) < 1e-9 && text->y1 > 0) top = text->text;
    EXPECT_EQ(top, k.top);
  }
  // No complete row: the grid and viewport of R = 1.
  test::Ttestgraph t;
  polarplot(*t.g, *test::testcolumns(1, {{"a", {M}}, {"r", {2}}}), Tpolaroptions{});
  EXPECT_EQ(t.g->xscaleend, 1.25);
}

// Grouped pairs: one colour, symbol, hull and legend entry each, the symbols
// in a cycle of 16; with one pair grouping changes nothing.
TEST(PolarPlot, GroupByColumns) {
  // 17 pairs of one row each.
  TcolumnsP c = test::testcolumns(1, {});
  for (int k = 1; k <= 34; ++k) {
    auto column = std::make_unique<Tcolumn>();
    column->name = QStringLiteral("a%1").arg((k + 1) / 2);
    column->nall = column->n = 1;
    column->vec = TarrayD{0, k % 2 ? k * 10.0 : 1};
    column->gridrows = TarrayI{0, 3};
    c->columnlist.push_back(std::move(column));
  }
  c->numcolumns = 34;
  Tpolaroptions o;
  o.bycolumns = true;
  o.grid = Tpolargrid::none;
  test::Ttestgraph t;
  polarplot(*t.g, *c, o);
  EXPECT_TRUE(t.g->legend);
  EXPECT_EQ(t.g->legendstringlist.size(), 17);
  EXPECT_EQ(t.g->legendstringlist[16], "a17");
  EXPECT_EQ(test::objectsof(*t.g, otype::Dot).size(), 2u);  // pairs 1 and 17
  test::Ttestgraph single;
  polarplot(*single.g, *test::testcolumns(1, {{"a", {0}}, {"r", {1}}}), o);
  EXPECT_FALSE(single.g->legend);
}

class PolarWindow : public test::ProgramTest {
 protected:
  TpolarplotForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemPolarClick")));
    return existingform<TpolarplotForm>(mainForm);
  }
  test::TdialogScope scope;
};

// An odd column count is refused; the window keeps its selection and
// picture; the paint box's height follows the window's width.
TEST_F(PolarWindow, RefusalsAndSize) {
  filldata(0, "a", {"0", "90", "180"});
  filldata(1, "r", {"1", "2", "3"});
  filldata(2, "a2", {"", "90", "180"});
  selectdata(0, 1, 3);
  TpolarplotForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->N2, 1);
  EXPECT_EQ(form->frame.plotBox->height(), form->width() - 194);
  const grcontext* graph = form->frame.grc.get();
  selectdata(0, 2, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Even number of columns required"}));
  EXPECT_EQ(form->frame.grc.get(), graph);
  EXPECT_EQ(form->columns->numcolumns, 2);
  form->coarseRadio->setChecked(true);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Ellipse).size(), 2u);
}

}  // namespace
}  // namespace vemra
