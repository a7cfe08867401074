#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/grainsizeUnit.h>
#include <kit/commands.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class GrainsizeWindow : public test::ProgramTest {
 protected:
  // The sieve set and samples of grainsize_test.cpp: "Mesh", "A", "B", "C".
  void fillsieves(const QStringList& a = {"2", "5", "10", "20", "30", "15", "8", "99"}) {
    filldata(0, QStringLiteral("Mesh"), {"0", "0.0625", "0.125", "0.25", "0.5", "1", "2", "4"});
    filldata(1, QStringLiteral("A"), a);
    filldata(2, QStringLiteral("B"), {"0", "3", "6", "10", "6", "2", "0", "0"});
    filldata(3, QStringLiteral("C"), {"0", "0", "0", "0", "0", "0", "0", "0"});
    selectdata(0, 3, 8);
  }
  TgrainsizeForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemGrainsizeClick")) && test::finishwork(60000));
    return existingform<TgrainsizeForm>(mainForm);
  }
  static int count(const grcontext& g, otype kind) {
    return static_cast<int>(
        std::count_if(g.grobjects.begin(), g.grobjects.end(), [kind](const grobject& o) { return o.otyp == kind; }));
  }
  static bool hastext(const grcontext& g, const QString& text) {
    return std::any_of(g.grobjects.begin(), g.grobjects.end(), [&](const grobject& o) { return o.text == text; });
  }
  test::TdialogScope scope;
};

TEST_F(GrainsizeWindow, TableOfEverySample) {
  fillsieves();
  TgrainsizeForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Grain size analysis");
  const Tgrid& g = *form->grainGrid;
  EXPECT_EQ(g.rowcount(), 14);
  EXPECT_EQ(g.cells(0, 13), "Skewness class");
  const QStringList a = {"A",     "Gravelly sand", "8.89",  "88.89", "2.22",          "0.911", "0.807",
                         "0.532", "0.572",         "1.568", "1.456", "Poorly sorted", "0.099", "Symmetrical"};
  for (int r = 0; r <= 13; ++r) EXPECT_EQ(g.cells(1, r), a[r]) << r;
  EXPECT_EQ(g.cells(2, 1), "Sand");
  EXPECT_EQ(g.cells(3, 0), "C");
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(g.cells(3, r), "NA");  // no weight in any class
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"grainsize.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "All": a legend and one curve per sample, y from 0 to 100, the mud band
// (the pan sits at phi 10) and the gravel band (a 4 mm mesh). One sample in
// the bar chart: gray, no legend, bars not offset.
TEST_F(GrainsizeWindow, CumulativeCurvesAndBarCharts) {
  fillsieves();
  TgrainsizeForm* form = open();
  const grcontext& g = *form->grc1;
  EXPECT_TRUE(g.legend);
  EXPECT_EQ(g.legendstringlist, (QStringList{"A", "B"}));
  EXPECT_EQ(count(g, otype::Polyline), 2);
  EXPECT_EQ(g.yscalestart, 0);
  EXPECT_EQ(g.yscaleend, 100);
  EXPECT_TRUE(hastext(g, "Mud") && hastext(g, "Silt") && hastext(g, "Sand") && hastext(g, "Gravel"));

  form->histoRadio->setChecked(true);
  form->sampleCombo->setCurrentIndex(1);
  const grcontext& bars = *form->grc1;
  EXPECT_FALSE(bars.legend);
  const auto first = std::find_if(bars.grobjects.begin(), bars.grobjects.end(),
                                  [](const grobject& o) { return o.otyp == otype::Rec && o.tag == 2; });
  ASSERT_NE(first, bars.grobjects.end());
  EXPECT_EQ(first->Color, 0xFF808080u);
  EXPECT_EQ(first->x1, 4);  // the pan class from phi 4 (not offset) to phi 10
  EXPECT_EQ(first->x2, 10);
  EXPECT_EQ(bars.yscalestart, 0);
  EXPECT_NE(bars.yscaleend, 100);

  // A sieve set from 0.0625 to 2 mm: neither mud nor gravel band.
  filldata(0, QStringLiteral("Mesh"), {"0.0625", "0.125", "0.25", "0.5", "1", "2"});
  selectdata(0, 1, 6);
  open();
  EXPECT_FALSE(hastext(*form->grc1, "Mud"));
  EXPECT_FALSE(hastext(*form->grc1, "Gravel"));
}

// The ternary draws nothing before the first computation, then a dot for
// every sample with weight (none for C).
TEST_F(GrainsizeWindow, TernaryPlot) {
  auto* fresh = new TgrainsizeForm(mainForm);
  fresh->densityCheck->setChecked(true);
  EXPECT_FALSE(fresh->grc2);
  delete fresh;

  fillsieves();
  TgrainsizeForm* form = open();
  EXPECT_EQ(count(*form->grc2, otype::Dot), 2);
  form->densityCheck->setChecked(true);
  EXPECT_EQ(count(*form->grc2, otype::Matrix), 1);
  EXPECT_TRUE(form->grc2->colorscale);
}

// A refused selection keeps the window's selection and table.
TEST_F(GrainsizeWindow, RefusalsKeepTheResults) {
  fillsieves();
  TgrainsizeForm* form = open();
  const Tmyarray* held = form->arr.get();
  filldata(0, QStringLiteral("Mesh"), {"0", "0.5", "0.25", "1", "2", "4", "8", "16"});
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Mesh sizes must increase down the column"});
  selectdata(0, 0, 8);
  open();
  EXPECT_EQ(scope.dialogs.errors().last(), "Need at least three columns (mesh sizes + weights)");
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->grainGrid->cells(1, 1), "Gravelly sand");
}

}  // namespace
}  // namespace vemra
