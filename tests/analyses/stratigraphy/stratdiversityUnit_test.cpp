#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/stratdiversityUnit.h>
#include <kit/commands.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class StratdiversityWindow : public test::ProgramTest {
 protected:
  // The six-level table of stratdiversity_test.cpp (taxa A..E, level 6 in
  // the first row; E's gap at level 5 an empty cell).
  void filllevels() {
    const QStringList taxa[5] = {{"0", "2", "0", "0", "1", "0"},
                                 {"3", "1", "4", "1", "1", "2"},
                                 {"0", "0", "0", "5", "0", "0"},
                                 {"0", "0", "-1", "1", "2", "1"},
                                 {"1", "", "2", "0", "0", "0"}};
    for (int t = 0; t < 5; ++t) filldata(t, QString(QChar('A' + t)), taxa[t]);
    selectdata(0, 4, 6);
  }
  TstratdiversityForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemStratdiversityClick")) && test::finishwork(60000));
    return existingform<TstratdiversityForm>(mainForm);
  }
  test::TdialogScope scope;
};

// The table runs from the bottom level (the sixth sheet row) upward; the
// endpoint-adjusted richness 2 5/6 of level 3 shows as 2.
TEST_F(StratdiversityWindow, TablesTheLevelsFromTheBottom) {
  filllevels();
  TstratdiversityForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Diversity and rates");
  EXPECT_EQ(gridtotext(*form->diversityGrid),
            "Level\tRichness\tOrigination\tExtinction\r\n"
            "6\t2\t\t0\r\n5\t3\t0.33333\t0\r\n4\t4\t0.25\t0.5\r\n3\t3\t0.33333\t0\r\n2\t3\t0\t0.33333\r\n1\t2\t0\t\r\n");
  form->halfcountCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->diversityGrid->cells(1, 3), "2");
  EXPECT_EQ(form->diversityGrid->cells(1, 2), "2");  // 2.5
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"stratdiversity.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The series are computed on the window's task: an option changed while the
// run of a new selection goes on is the one the window ends showing.
TEST_F(StratdiversityWindow, AnOptionChangedDuringARunIsShown) {
  filllevels();
  TstratdiversityForm* form = nullptr;
  {
    test::Theldruns held;
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemStratdiversityClick")));
    form = existingform<TstratdiversityForm>(mainForm);
    ASSERT_TRUE(form && form->busy->processing());
    EXPECT_FALSE(form->isVisible());
    form->halfcountCheck->setChecked(true);
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->diversityGrid->cells(1, 2), "2");  // 2.5, endpoint-adjusted
  EXPECT_TRUE(form->halfcountCheck->isEnabled());
}

TEST_F(StratdiversityWindow, MethodAndMetricInterlocks) {
  filllevels();
  TstratdiversityForm* form = open();
  ASSERT_TRUE(form);
  form->threetimerRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->countsRadio->isEnabled());
  EXPECT_EQ(form->diversityGrid->cells(3, 3), "2");  // three-timer extinction of level 3
  EXPECT_EQ(form->diversityGrid->cells(2, 1), "");   // both ends undefined
  EXPECT_EQ(form->diversityGrid->cells(3, 6), "");
  form->simpleRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->countsRadio->isEnabled());
  form->gapfillerRadio->setChecked(true);
  form->countsRadio->setChecked(true);  // counts switch the method back to simple
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->simpleRadio->isChecked());
  EXPECT_FALSE(form->threetimerRadio->isEnabled());
  EXPECT_FALSE(form->gapfillerRadio->isEnabled());
  EXPECT_EQ(form->diversityGrid->cells(3, 3), "2");  // simple count of level 3
  form->ratesRadio->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->threetimerRadio->isEnabled());
  EXPECT_TRUE(form->gapfillerRadio->isEnabled());
}

// The value axis' title follows the series; with "Flip axes" the levels run
// up the vertical axis from 1 to M.
TEST_F(StratdiversityWindow, PlotAxes) {
  filllevels();
  TstratdiversityForm* form = open();
  ASSERT_TRUE(form && form->grc);
  const grcontext& g = *form->grc;
  EXPECT_TRUE(form->buttons->graphButton->isEnabled());
  EXPECT_EQ(g.ylabeltext, "Richness");
  EXPECT_EQ(g.xlabelstringlist, (QStringList{"6", "5", "4", "3", "2", "1"}));
  EXPECT_DOUBLE_EQ(g.xscalestart, 1);
  EXPECT_DOUBLE_EQ(g.xscaleend, 6);
  form->extinctionCheck->setChecked(true);
  EXPECT_EQ(g.ylabeltext, "Richness and Extinction");
  form->originationCheck->setChecked(true);
  EXPECT_EQ(g.ylabeltext, "Richness and Rates");
  form->flipCheck->setChecked(true);
  EXPECT_DOUBLE_EQ(g.yscalestart, 1);
  EXPECT_DOUBLE_EQ(g.yscaleend, 6);
}

// Too few rows: a new window stays hidden, an open one keeps its table.
TEST_F(StratdiversityWindow, RefusesFewerThanFourRows) {
  filldata(0, "A", {"1", "1", "1"});
  selectdata(0, 0, 3);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemStratdiversityClick")) && test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 4 rows (samples) required"});
  TstratdiversityForm* hidden = existingform<TstratdiversityForm>(mainForm);
  EXPECT_TRUE(!hidden || !hidden->isVisible());
  filllevels();
  TstratdiversityForm* form = open();
  ASSERT_TRUE(form);
  const QString table = gridtotext(*form->diversityGrid);
  selectdata(0, 4, 3);
  open();
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(gridtotext(*form->diversityGrid), table);
  EXPECT_EQ(form->M, 6);
}

}  // namespace
}  // namespace vemra
