#include <QCheckBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <kit/commands.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/recordcanvas.h>
#include <platform/findform.h>
#include <plots/vennUnit.h>
#include <plots/vennplot.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

TEST(VennData, LayoutsByShape) {
  struct Tcase {
    int rows, columns;
    Tvennlayout layout;
  } cases[] = {
      {2, 2, Tvennlayout::table2},  {3, 1, Tvennlayout::list2},   {4, 1, Tvennlayout::list2},
      {5, 2, Tvennlayout::raw2},    {7, 1, Tvennlayout::list3},   {8, 1, Tvennlayout::list3},
      {2, 3, Tvennlayout::raw3},    {1, 4, Tvennlayout::raw4},    {5, 1, Tvennlayout::refused},
      {1, 2, Tvennlayout::refused}, {3, 5, Tvennlayout::refused},
  };
  for (const Tcase& c : cases) {
    Tmyarray a;
    a.numrows = c.rows;
    a.numcolumns = c.columns;
    a.arr = TarrayDD(c.rows + 1, c.columns + 1);
    EXPECT_EQ(vennlayout(a), c.layout) << c.rows << " x " << c.columns;
  }
}

TEST(VennData, MissingValues) {
  // A missing count refuses a count layout; a raw row with a missing value counts nowhere.
  Tmyarray list;
  list.numrows = 3;
  list.numcolumns = 1;
  list.arr = TarrayDD(4, 2);
  list.arr[2][1] = missingvalue;
  EXPECT_EQ(vennlayout(list), Tvennlayout::refused);
  Tmyarray raw;
  raw.numrows = 4;
  raw.numcolumns = 3;
  raw.arr = TarrayDD(5, 4);
  const double rows[4][3] = {{1, 0, 0}, {missingvalue, 1, 0}, {1, -1, 0}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) raw.arr[i + 1][j + 1] = rows[i][j];
  const Tvenn3counts c = venn3counts(vennlayout(raw), raw);
  EXPECT_EQ(c.c100, 1);
  EXPECT_EQ(c.c010 + c.c110 + c.c011, 0);
  EXPECT_EQ(c.c000, 1);
}

TEST(VennData, TwoCircles) {
  const Tvenn2circles lens = venn2circles(10, 5, 3);
  EXPECT_DOUBLE_EQ(std::numbers::pi * lens.r1 * lens.r1, 13);
  EXPECT_DOUBLE_EQ(std::numbers::pi * lens.r2 * lens.r2, 8);
  EXPECT_NEAR(lens.d, 2.145647071316408, 2e-4);  // scipy.optimize.brentq on the lens area
  const Tvenn2circles apart = venn2circles(4, 2, 0);
  EXPECT_DOUBLE_EQ(apart.d, 1.1 * apart.r1 + apart.r2);
  const Tvenn2circles inside = venn2circles(4, 0, 2);
  EXPECT_DOUBLE_EQ(inside.d, inside.r1 - inside.r2);
}

// The numbers of a two-set drawing, left to right: a region without weight
// gets none with "Proportional", every region gets one without it.
TEST(VennData, TwoSetNumbers) {
  for (bool proportional : {true, false}) {
    test::Ttestgraph t;
    Tvennoptions options;
    options.proportional = proportional;
    plot2(*t.g, {4, 2, 0, 1}, options);
    std::vector<const grobject*> texts = test::objectsof(*t.g, otype::TxtCenter);
    std::stable_sort(texts.begin(), texts.end(), [](const grobject* a, const grobject* b) { return a->x1 < b->x1; });
    QStringList written;
    for (const grobject* o : texts) written << o->text;
    EXPECT_EQ(written, proportional ? QStringList({"4", "2"}) : QStringList({"4", "0", "2"}));
  }
}

class VennWindow : public test::ProgramTest {
 protected:
  TvennForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemVennClick")));
    return existingform<TvennForm>(mainForm);
  }
  // The texts of a kind, left to right.
  static QStringList texts(const grcontext& g, otype kind) {
    std::vector<const grobject*> t = test::objectsof(g, kind);
    std::stable_sort(t.begin(), t.end(), [](const grobject* a, const grobject* b) { return a->x1 < b->x1; });
    QStringList s;
    for (const grobject* o : t) s << o->text;
    return s;
  }
  // The texts the graph draws on its bitmap.
  static QStringList drawntexts(grcontext& g) {
    TrecordCanvas canvas(424, 424);
    plot(g, canvas);
    QStringList out;
    for (const Tprimitive& p : canvas.primitives)
      if (p.op == QLatin1String("text")) out << p.text.section(u'\'', 1, 1);
    return out;
  }
  test::TdialogScope scope;
};

TEST_F(VennWindow, TwoSetCountListAndRefusals) {
  filldata(0, QStringLiteral("n"), {"10", "5", "3"});
  selectdata(0, 0, 3);
  TvennForm* form = run();
  ASSERT_NE(form, nullptr);
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(texts(g, otype::TxtCenter), (QStringList{"10", "3", "5"}));
  ASSERT_EQ(test::objectsof(g, otype::Bubble).size(), 2u);
  EXPECT_FALSE(form->outsideboxCheck->isEnabled());
  EXPECT_FALSE(g.legend);  // counts name no sets

  // A shape of no layout, and a count list with a missing cell, are refused
  // with the picture kept.
  filldata(0, QStringLiteral("n"), {"10", "5", "3", "1", "2"});
  selectdata(0, 0, 5);
  run();
  filldata(0, QStringLiteral("n"), {"10", "", "3"});
  selectdata(0, 0, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList(2, QStringLiteral("Incorrect data format for Venn diagram - see manual")));
  EXPECT_EQ(texts(*form->frame.grc, otype::TxtCenter), (QStringList{"10", "3", "5"}));
  EXPECT_EQ(form->arr->numrows, 3);
}

// Two raw columns of zeros: no item in either set, so no circles; the empty
// plot says why, and the hint goes once an item is in a set.
TEST_F(VennWindow, TwoSetsWithoutItemsSayWhyThePlotIsEmpty) {
  filldata(0, QStringLiteral("a"), {"0", "0", "0"});
  filldata(1, QStringLiteral("b"), {"0", "0", "0"});
  selectdata(0, 1, 3);
  TvennForm* form = run();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->frame.grc->grobjects.empty());
  EXPECT_FALSE(form->frame.grc->legend);
  EXPECT_EQ(form->frame.plotBox->hint, "No item is in either set");
  form->proportionalCheck->setChecked(false);  // fixed region sizes: circles and zeros
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Bubble).size(), 2u);
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(VennWindow, FourSetsThenThreeSetsWithTheBox) {
  filldata(0, QStringLiteral("a"), {"1", "0", "0", "1"});
  filldata(1, QStringLiteral("b"), {"1", "0", "0", "0"});
  filldata(2, QStringLiteral("c"), {"0", "0", "1", "0"});
  filldata(3, QStringLiteral("d"), {"1", "0", "0", "0"});
  selectdata(0, 3, 4);
  TvennForm* form = run();
  EXPECT_FALSE(form->proportionalCheck->isEnabled());
  EXPECT_FALSE(form->proportionalCheck->isChecked());
  form->outsideboxCheck->setChecked(true);
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(test::objectsof(g, otype::Ellipse).size(), 4u);
  EXPECT_EQ(texts(g, otype::Txt), QStringList{"1"});  // the row of all zeros
  // Each set is named by its column, in its ellipse's colour.
  const QStringList names = {"a", "b", "c", "d"};
  for (const QString& name : names) EXPECT_TRUE(drawntexts(*form->frame.grc).contains(name)) << name.toStdString();
  const std::vector<const grobject*> ellipses = test::objectsof(g, otype::Ellipse);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(g.legendcolors[i], ellipses[i - 1]->Color);

  // Three sets: "Proportional" enabled again, still unchecked; the viewport
  // is the box widened on its shorter side to equal ranges.
  selectdata(0, 2, 4);
  run();
  EXPECT_TRUE(form->proportionalCheck->isEnabled());
  EXPECT_FALSE(form->proportionalCheck->isChecked());
  form->proportionalCheck->setChecked(true);
  const std::vector<const grobject*> box = test::objectsof(*form->frame.grc, otype::Rec);
  ASSERT_EQ(box.size(), 1u);
  const double w = std::fabs(box[0]->x2 - box[0]->x1), h = std::fabs(box[0]->y2 - box[0]->y1);
  EXPECT_NEAR(g.xscaleend - g.xscalestart, std::max(w, h), 1e-12);
  EXPECT_NEAR(g.yscaleend - g.yscalestart, std::max(w, h), 1e-12);
  EXPECT_NEAR(g.xscalestart + g.xscaleend, box[0]->x1 + box[0]->x2, 1e-12);
  EXPECT_NEAR(g.yscalestart + g.yscaleend, box[0]->y1 + box[0]->y2, 1e-12);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Bubble).size(), 3u);
  EXPECT_EQ(form->counts3.c000, 1);
  EXPECT_EQ(form->frame.grc->legendstringlist, (QStringList{"a", "b", "c"}));
}

}  // namespace
}  // namespace vemra
