#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <plots/graphXYUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

class XyWindow : public test::ProgramTest {
 protected:
  TgraphXYForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("XYGraphClick")));
    return existingform<TgraphXYForm>(mainForm);
  }
  void fillsix() {
    for (int c = 0; c < 6; ++c)
      filldata(c, QStringLiteral("c%1").arg(c + 1), {QString::number(c), QString::number(c + 2), "3"});
  }
  test::TdialogScope scope;
};

TEST_F(XyWindow, OnePairAndItsControls) {
  fillsix();
  selectdata(0, 1, 3);
  TgraphXYForm* form = run();
  ASSERT_TRUE(form->isVisible());
  QStringList captions;
  for (const QCheckBox* box : form->frame.results->findChildren<QCheckBox*>()) captions << box->text();
  EXPECT_EQ(captions, (QStringList{"Points", "Line", "Silhouette", "Log Y", "3-point average", "95% ellipses",
                                   "Convex hulls", "Min. spanning tree", "Labels", "Group labels", "Group legend",
                                   "van Krevelen", "Flip axes", "Group by columns"}));
  EXPECT_EQ(form->N2, 1);
  EXPECT_FALSE(form->columnCheck->isEnabled());
  EXPECT_EQ(form->frame.grc->xlabeltext, "c1");
  EXPECT_EQ(form->frame.grc->ylabeltext, "c2");
}

// Six columns grouped by columns: three series in the palette's colours,
// named after the x columns; "Group legend" off and disabled meanwhile. The
// colour scheme chosen in "Graph settings" rebuilds the plot.
TEST_F(XyWindow, GroupByColumns) {
  fillsix();
  selectdata(0, 5, 3);
  TgraphXYForm* form = run();
  form->grouplegendCheck->setChecked(true);
  ASSERT_TRUE(form->columnCheck->isEnabled());
  form->columnCheck->setChecked(true);
  EXPECT_FALSE(form->grouplegendCheck->isChecked());
  EXPECT_FALSE(form->grouplegendCheck->isEnabled());
  grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.legendstringlist, (QStringList{"c1", "c3", "c5"}));
  EXPECT_EQ(test::objectsof(g, otype::Cross).size(), 3u);  // pair 2: "Plus"
  const TalphaColor first = g.legendcolors[1];

  form->frame.buttons->graphButton->click();
  g.prefForm->schemeCombo->setCurrentIndex(2);  // "Primaries"
  EXPECT_EQ(g.legendcolors[1], 0xFF0000FFu);
  EXPECT_NE(g.legendcolors[1], first);
  EXPECT_EQ(test::objectsof(g, otype::Dot)[0]->Color, 0xFF0000FFu);

  form->columnCheck->setChecked(false);
  EXPECT_TRUE(form->grouplegendCheck->isEnabled());
  form->columnCheck->setChecked(true);
  selectdata(0, 1, 3);  // a single pair: no grouping by columns
  run();
  EXPECT_FALSE(form->columnCheck->isEnabled());
  EXPECT_FALSE(form->columnCheck->isChecked());
  EXPECT_TRUE(form->grouplegendCheck->isEnabled());
}

// Refused selections, each with its one message: a new window stays hidden,
// a window on screen keeps its selection and graph. x in rows 3 to 7 and y
// in row 8 share no row.
TEST_F(XyWindow, RefusedSelections) {
  filldata(0, QStringLiteral("x"), {"", "", "1", "2", "3", "4", "5"});
  filldata(1, QStringLiteral("y"), {"", "", "", "", "", "", "", "5"});
  filldata(2, QStringLiteral("z"), {"1", "2", "3"});
  filldata(3, QStringLiteral("g"), {"a", "b", "a"}, QStringLiteral("Group"));
  filldata(4, QStringLiteral("w"), {"2", "?", "4"});
  selectdata(0, 1, 8);
  TgraphXYForm* form = run();
  EXPECT_FALSE(form->isVisible());
  selectdata(0, 2, 8);
  run();
  selectdata(3, 3, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"No complete points in the selection",
                                                 "Even number of columns required", "No data columns selected"}));
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->columns);

  selectdata(2, 4, 3);  // z and w, grouped by g
  form = run();
  ASSERT_TRUE(form->isVisible());
  const Tcolumns* held = form->columns.get();
  const grcontext* graph = form->frame.grc.get();
  selectdata(0, 1, 8);
  run();
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->frame.grc.get(), graph);
  form->labelsCheck->setChecked(true);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Txt).size(), 2u);  // w is missing in row 2
}

}  // namespace
}  // namespace vemra
