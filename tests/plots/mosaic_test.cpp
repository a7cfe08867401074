#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <algorithm>

#include <kit/commands.h>
#include <plots/mosaic.h>
#include <plots/mosaicUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

// One data column of counts with group columns: labels[g][i] is row i's
// label number in group column g (missinggroup for "?").
Tmyarray mosaicgrouped(std::initializer_list<double> counts, std::vector<std::vector<std::int32_t>> labels) {
  Tmyarray a = test::testarray({});
  a.numrows = static_cast<int>(counts.size());
  a.numcolumns = 1;
  a.arr.setlength(a.numrows + 1, 2);
  int i = 0;
  for (double c : counts) a.arr[++i][1] = c;
  a.numgroups = static_cast<int>(labels.size());
  for (int g = 1; g <= a.numgroups; ++g) {
    Tgroupfields f = a.group(g);
    f.nums.setlength(a.numrows + 1);
    for (int r = 1; r <= a.numrows; ++r) {
      f.nums[r] = labels[g - 1][r - 1];
      if (f.nums[r] != missinggroup) f.count = std::max(f.count, f.nums[r]);
    }
    for (int n = 1; n <= f.count; ++n) f.names << QStringLiteral("g%1%2").arg(g).arg(n);
  }
  return a;
}

struct Ttile {
  double x1, y1, x2, y2;
};
std::vector<Ttile> mosaictilesof(const grcontext& g) {
  std::vector<Ttile> tiles;
  for (const grobject* o : test::objectsof(g, otype::Rec)) tiles.push_back({o->x1, o->y1, o->x2, o->y2});
  return tiles;
}
void expecttiles(const grcontext& g, const std::vector<Ttile>& want) {
  const std::vector<Ttile> got = mosaictilesof(g);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9) << i;
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9) << i;
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9) << i;
  }
}

TEST(Mosaic, Refusals) {
  const std::int32_t q = missinggroup;
  struct Tcase {
    Tmyarray a;
    QString message;
  } cases[] = {
      {test::testarray({{1, 2, 3}}), "Too many columns - must be either 2, or 1 with groups"},
      {test::testarray({{1, 2}}), ""},
      {mosaicgrouped({1, 2}, {{1, 2}}), "Must have either 2 or 3 group columns"},
      {mosaicgrouped({1, 2}, {{1, 2}, {1, 1}, {1, 1}, {1, 1}}), "Must have either 2 or 3 group columns"},
      {mosaicgrouped({1, 2}, {{1, 1}, {2, 2}}), "Duplicate group assignments - must be unique"},
      {mosaicgrouped({1, 2}, {{1, 1}, {2, 2}, {1, 2}}), ""},
      {mosaicgrouped({1, 2, 3}, {{1, 1, 1}, {1, 2, 1}, {1, 1, 1}}), "Duplicate group assignments - must be unique"},
      {mosaicgrouped({1, 2}, {{q, q}, {1, 1}}), ""},  // rows without a label name no cell
  };
  for (const Tcase& c : cases) EXPECT_EQ(mosaicrefusal(c.a), c.message) << c.message.toStdString();
}

// Two data columns (10, 30), (30, 30): the columns take 40 % and 60 % of the
// width, the first rows' tiles 25 % and 50 % of their columns' heights;
// "Percentages" writes shares of the grand total.
TEST(Mosaic, TwoColumns) {
  const Tmosaictable table = mosaictable(test::testarray({{10, 30}, {30, 30}}));
  for (double s : {0.0, 2.0}) {
    test::Ttestgraph t;
    Tmosaicoptions o;
    o.spacing = s;
    o.annotation = 2;
    mosaicplot(*t.g, table, o);
    const double top = 2 * s + 100;
    expecttiles(*t.g, {{0, top, 40, top - 25},
                       {0, top - 25 - s, 40, top - 100 - s},
                       {40 + s, top, 100 + s, top - 50},
                       {40 + s, top - 50 - s, 100 + s, top - 100 - s}});
    const auto texts = test::objectsof(*t.g, otype::TxtCenter);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text, "10");
    EXPECT_EQ(texts[3]->text, "30");
    EXPECT_NEAR(texts[0]->x1, 20, 1e-9);
    const auto labels = test::objectsof(*t.g, otype::TxtRot);
    ASSERT_EQ(labels.size(), 2u);  // beside the first column only
    EXPECT_EQ(labels[0]->text, "r1");
    EXPECT_NEAR(labels[0]->y1, top - 25, 1e-9);
    EXPECT_EQ(t.g->xscalestart, -10);
    EXPECT_EQ(t.g->xscaleend, 2 * s + 100);
    EXPECT_EQ(t.g->yscaleend, 2 * s + 115);
  }
}

// A missing count is a zero tile, hidden with "Hide zero cells" (its gap
// stays); a column of no counts and a grand total of 0 draw no tiles.
TEST(Mosaic, ZeroCells) {
  Tmosaicoptions o;
  o.spacing = 1;
  o.annotation = 1;
  for (bool hide : {false, true}) {
    test::Ttestgraph t;
    o.hidezero = hide;
    mosaicplot(*t.g, mosaictable(test::testarray({{M, 0}, {4, 0}})), o);
    const std::vector<Ttile> shown = {{0, 102, 100, 102}, {0, 101, 100, 1}};
    expecttiles(*t.g, hide ? std::vector<Ttile>{shown[1]} : shown);
    EXPECT_EQ(test::objectsof(*t.g, otype::TxtCenter).size(), hide ? 1u : 2u);
    EXPECT_EQ(test::objectsof(*t.g, otype::Txt).size(), 2u);  // both column labels
  }
  test::Ttestgraph t;
  mosaicplot(*t.g, mosaictable(test::testarray({{0, 0}, {0, 0}})), o);
  EXPECT_TRUE(mosaictilesof(*t.g).empty());
  EXPECT_EQ(test::objectsof(*t.g, otype::Txt).size(), 2u);
}

// Two group columns: the second gives the columns, the first the tiles; a
// combination that no row gives has no tile.
TEST(Mosaic, TwoWayGroups) {
  const Tmyarray a = mosaicgrouped({10, 30, 60}, {{1, 2, 2}, {1, 1, 2}});
  ASSERT_EQ(mosaicrefusal(a), "");
  test::Ttestgraph t;
  Tmosaicoptions o;
  o.spacing = 0;
  mosaicplot(*t.g, mosaictable(a), o);
  expecttiles(*t.g, {{0, 100, 40, 75}, {0, 75, 40, 0}, {40, 100, 100, 0}});
  const auto labels = test::objectsof(*t.g, otype::TxtRot);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1]->text, "g12");
  EXPECT_EQ(labels[1]->y1, 1);
  EXPECT_EQ(test::objectsof(*t.g, otype::Txt)[1]->text, "g22");
}

// Three group columns: bands of the first, columns of the second within a
// band, tiles of the third.
TEST(Mosaic, ThreeWayGroups) {
  const Tmyarray a = mosaicgrouped({10, 30, 20, 40}, {{1, 1, 2, 2}, {1, 2, 1, 2}, {1, 1, 1, 1}});
  test::Ttestgraph t;
  Tmosaicoptions o;
  o.spacing = 0;
  o.annotation = 2;
  mosaicplot(*t.g, mosaictable(a), o);
  expecttiles(*t.g, {{0, 100, 25, 60}, {25, 100, 100, 60}, {0, 60, 100.0 / 3, 0}, {100.0 / 3, 60, 100, 0}});
  const auto bands = test::objectsof(*t.g, otype::TxtRot);
  EXPECT_EQ(bands[0]->text, "g11");
  EXPECT_NEAR(bands[0]->x1, -14, 1e-12);
  EXPECT_NEAR(bands[0]->y1, 61, 1e-9);
  const auto texts = test::objectsof(*t.g, otype::Txt);
  EXPECT_EQ(texts[0]->text, "g21");  // the column labels in the first band
  EXPECT_EQ(texts[0]->y1, 110);
  EXPECT_EQ(texts[1]->text, "10");
  EXPECT_NEAR(texts[1]->x1, 12.5 - 3, 1e-9);
  EXPECT_EQ(t.g->xscalestart, -16);
  EXPECT_EQ(t.g->yscaleend, 115);
}

class MosaicWindow : public test::ProgramTest {
 protected:
  TmosaicForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMosaicClick")));
    return existingform<TmosaicForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The spacing label follows the track bar; every run starts a new graph; a
// refused selection keeps the table and the picture.
TEST_F(MosaicWindow, SpacingAndRefusal) {
  filldata(0, "a", {"10", "30"});
  filldata(1, "b", {"30", "30"});
  filldata(2, "c", {"1", "1"});
  selectdata(0, 1, 2);
  TmosaicForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->spacingLabel->text(), "Spacing: 2");
  form->spacingTrack->setValue(5);
  EXPECT_EQ(form->spacingLabel->text(), "Spacing: 5");
  EXPECT_EQ(form->frame.grc->xscaleend, 110);
  form->givenRadio->setChecked(true);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::TxtCenter).size(), 4u);
  const grcontext* graph = form->frame.grc.get();
  selectdata(0, 2, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Too many columns - must be either 2, or 1 with groups"});
  EXPECT_EQ(form->frame.grc.get(), graph);
  EXPECT_EQ(form->table.K, 2);
  form->frame.grc->penwidth = 7;
  selectdata(0, 1, 2);
  run();
  EXPECT_NE(form->frame.grc->penwidth, 7);
}

}  // namespace
}  // namespace vemra
