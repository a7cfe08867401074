#include <QCheckBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <platform/combotrackbar.h>
#include <plots/vectorUnit.h>
#include <plots/vectorplot.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

using test::M;

// Arrow ends by the vector's components or by angle and length, scaled by
// 10 to the power of "Scale:".
TEST(VectorPlot, ArrowEnds) {
  struct Tcase {
    double row[4];
    bool angles;
    double scale;
    double x2, y2;
  } cases[] = {
      {{0, 0, 90, 2}, true, 0, 0, 2},   {{1, 1, 3, 4}, false, 0, 4, 5},
      {{1, 1, 3, 4}, false, 1, 31, 41}, {{1, 1, 3, 4}, false, -1, 1.3, 1.4},
      {{0, 0, 180, 1}, true, 1, -10, 0},
  };
  for (const Tcase& c : cases) {
    test::Ttestgraph t;
    Tvectoroptions o;
    o.angles = c.angles;
    o.scale = c.scale;
    vectorplot(*t.g, test::testarray({{c.row[0], c.row[1], c.row[2], c.row[3]}}), o);
    const auto arrows = test::objectsof(*t.g, otype::Arrow);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0]->x2, c.x2, 1e-12);
    EXPECT_NEAR(arrows[0]->y2, c.y2, 1e-12);
  }
}

// Widths from column 5 (the graph's own for a missing one), heads, labels
// at the midpoints; rows missing a value in columns 1 to 4 draw nothing.
TEST(VectorPlot, WidthsHeadsAndLabels) {
  test::Ttestgraph t;
  Tvectoroptions o;
  o.filled = true;
  o.headsize = 9;
  o.labels = true;
  vectorplot(*t.g, test::testarray({{0, 0, 2, 2, 3}, {1, 1, 1, 0, M}, {M, 0, 1, 1, 1}}), o);
  const auto arrows = test::objectsof(*t.g, otype::Arrow);
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(arrows[0]->width, 3);
  EXPECT_EQ(arrows[1]->width, -1);
  EXPECT_EQ(arrows[0]->symbol, 1);
  EXPECT_EQ(arrows[0]->r, 9);
  EXPECT_EQ(arrows[0]->tag, 2);
  const auto labels = test::objectsof(*t.g, otype::Txt);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1]->text, "r2");
  EXPECT_EQ(labels[1]->x1, 1.5);
  EXPECT_EQ(labels[1]->tag, 3);
  test::Ttestgraph four;
  vectorplot(*four.g, test::testarray({{0, 0, 2, 2}}), Tvectoroptions{});
  EXPECT_EQ(test::objectsof(*four.g, otype::Arrow)[0]->width, -1);
  EXPECT_EQ(test::objectsof(*four.g, otype::Arrow)[0]->symbol, 0);
}

class VectorWindow : public test::ProgramTest {
 protected:
  TvectorForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemVectorClick")));
    return existingform<TvectorForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(VectorWindow, ScaleAndRefusal) {
  for (int c = 0; c < 4; ++c) filldata(c, QStringLiteral("c%1").arg(c), {"1", "2"});
  selectdata(0, 3, 2);
  TvectorForm* form = run();
  ASSERT_TRUE(form->isVisible());
  form->scaleComboTrack->setvalue(1);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Arrow)[0]->x2, 11);
  form->frame.grc->penwidth = 3;
  selectdata(0, 2, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Four or five columns must be selected"});
  EXPECT_EQ(form->N, 4);
  selectdata(0, 3, 1);
  run();
  EXPECT_EQ(form->frame.grc->penwidth, 3);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Arrow).size(), 1u);

  // Two rows, each without one vector component: no arrow, so a message and
  // the arrow drawn before stays.
  filldata(2, QStringLiteral("c2"), {"", "2"});
  filldata(3, QStringLiteral("c3"), {"1", ""});
  selectdata(0, 3, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors().last(), "No complete points in the selection");
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Arrow).size(), 1u);
}

}  // namespace
}  // namespace vemra
