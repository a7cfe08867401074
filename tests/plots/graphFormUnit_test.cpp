#include <QCheckBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <plots/graphFormUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

class GraphWindow : public test::ProgramTest {
 protected:
  TgraphForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("GraphClick")));
    return existingform<TgraphForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(GraphWindow, Controls) {
  filldata(0, QStringLiteral("a"), {"1", "2"});
  selectdata(0, 0, 2);
  TgraphForm* form = run();
  QStringList captions;
  for (const QCheckBox* box : form->frame.results->findChildren<QCheckBox*>()) captions << box->text();
  EXPECT_EQ(captions, (QStringList{"Line", "Points", "Silhouette", "Bars", "Steps", "Stems", "Log Y",
                                   "3-point average", "Row labels", "Label colors", "Flip axes", "Plot rows"}));
  // "Label colors" is available exactly while "Row labels" is checked.
  EXPECT_FALSE(form->labelcolorCheck->isEnabled());
  form->xlabelsCheck->setChecked(true);
  EXPECT_TRUE(form->labelcolorCheck->isEnabled());
  EXPECT_TRUE(form->frame.grc->xlabels);
  form->xlabelsCheck->setChecked(false);
  EXPECT_FALSE(form->labelcolorCheck->isEnabled());
}

// One column: one series named after it, the graph's title; split by a
// group column of three labels: three series named after the labels, drawn
// as dots, and neither "Plot rows" nor "Row labels"; a later selection of
// several columns offers both again.
TEST_F(GraphWindow, OneColumnAndItsGroups) {
  filldata(0, QStringLiteral("v"), {"1", "2", "3", "4", "5"});
  filldata(1, QStringLiteral("g"), {"b", "a", "b", "c", "a"}, QStringLiteral("Group"));
  filldata(2, QStringLiteral("w"), {"5", "4", "3", "2", "1"});
  selectdata(0, 0, 5);
  TgraphForm* form = run();
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->frame.grc->title, "v");
  EXPECT_FALSE(form->frame.grc->legend);
  EXPECT_FALSE(form->rowsCheck->isEnabled());
  EXPECT_TRUE(form->xlabelsCheck->isEnabled());

  form->xlabelsCheck->setChecked(true);
  form->pointsCheck->setChecked(true);
  selectdata(0, 1, 5);
  run();
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.legendstringlist, (QStringList{"b", "a", "c"}));
  EXPECT_EQ(test::objectsof(g, otype::Dot).size(), 5u);
  EXPECT_FALSE(form->rowsCheck->isEnabled());
  EXPECT_FALSE(form->xlabelsCheck->isEnabled());
  EXPECT_FALSE(form->xlabelsCheck->isChecked());
  EXPECT_FALSE(form->labelcolorCheck->isEnabled());

  selectdata(0, 2, 5);
  run();
  EXPECT_TRUE(form->rowsCheck->isEnabled());
  EXPECT_TRUE(form->xlabelsCheck->isEnabled());
  EXPECT_EQ(form->frame.grc->legendstringlist, (QStringList{"v", "w"}));
  form->rowsCheck->setChecked(true);
  EXPECT_FALSE(form->frame.grc->legend);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A refused selection: a new window stays hidden; a window on screen keeps
// its selection, its graph and the settings made in "Graph settings".
TEST_F(GraphWindow, ARefusedSelectionKeepsTheWindowsState) {
  filldata(0, QStringLiteral("a"), {"1", "x"});
  selectdata(0, 0, 2);
  TgraphForm* form = run();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->data);

  sheet1()->setcell(firstdatacol, firstdatarow + 1, QStringLiteral("2"));
  form = run();
  ASSERT_TRUE(form->isVisible());
  const Tgraphdata* held = form->data.get();
  const grcontext* graph = form->frame.grc.get();
  form->frame.grc->grid = true;
  sheet1()->setcell(firstdatacol, firstdatarow + 1, QStringLiteral("x"));
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid value \"x\" in row 2 column a",
                                                 "Invalid value \"x\" in row 2 column a"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->data.get(), held);
  EXPECT_EQ(form->frame.grc.get(), graph);
  form->barsCheck->setChecked(true);
  EXPECT_TRUE(form->frame.grc->grid);
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Rec).size(), 2u);
}

}  // namespace
}  // namespace vemra
