/*
 * Drives four analysis windows (quadrat counts, spatial autocorrelation, point alignments and
 * nearest neighbours) through the program's menu commands. The tests write columns into the data
 * sheet, select a block, issue the command, wait for the work to finish and then read the window's
 * fields, grid or text. The window is looked up again by type after each command, so pointers and
 * references taken early are reused after later commands. Refusals are read from one dialog list
 * that grows during a test, which makes the order of the failing steps part of the expectation.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>

#include <QComboBox>

#include <analyses/spatial/neighbourUnit.h>
#include <analyses/spatial/pointalignUnit.h>
#include <analyses/spatial/quadratcountUnit.h>
#include <analyses/spatial/spatautocorrUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <graph/histogram.h>
#include <numerics/numbertext.h>
#include <numerics/runtimerandom.h>
#include <platform/findform.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SmallPatternWindows : public test::ProgramTest {
 protected:
  // Returns the window whether or not the command was accepted: after a refusal this is the one
  // left by an earlier run, so callers can check that its results are still there. It uses EXPECT
  // because gtest's ASSERT macros need a function returning void; callers assert on the pointer
  // themselves.
  template <class T>
  T* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<T>(mainForm);
  }
  // Collects the dialogs of the whole test, so an expected error list has to name every refusal
  // since the test began, in order.
  test::TdialogScope scope;
};

TEST_F(SmallPatternWindows, QuadratCountsShowsSevenLinesAndKeepsItsTextOnRefusals) {
  filldata(0, "n", {"0", "1", "", "2"});
  selectdata(0, 0, 4);
  setruntimeseed(7);
  TquadratcountForm* form = run<TquadratcountForm>("MenuItemQuadratcountsClick");
  ASSERT_TRUE(form && form->isVisible());
  const QString text = form->quadcount_HTMLText->markup();
  // The empty cell is skipped, leaving counts 0, 1 and 2 with sum 3 and sum of squares 5: the
  // index is 3 * (5 - 3) / (3 * 3 - 3) = 1.
  EXPECT_TRUE(text.startsWith("<b>Morisita index:</b><ind x=\"150\">" + mainForm->myfloat(1, 6, 2) + "<br>"));
  EXPECT_TRUE(text.contains("<b>Standardized Morisita:</b><ind x=\"150\">"));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());

  filldata(1, "m", {"1", "2"});
  selectdata(0, 1, 4);
  run<TquadratcountForm>("MenuItemQuadratcountsClick");
  selectdata(1, 1, 2);
  run<TquadratcountForm>("MenuItemQuadratcountsClick");
  filldata(2, "single", {"4"});  // one quadrat: refused before any chi-square value of 0 df is sought
  selectdata(2, 2, 1);
  run<TquadratcountForm>("MenuItemQuadratcountsClick");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"One column must be selected", "At least 3 values required",
                                                 "At least 3 values required"}));
  // All three refusals must leave the text of the first run standing.
  EXPECT_EQ(form->quadcount_HTMLText->markup(), text);
}

TEST_F(SmallPatternWindows, AutocorrelationTableAndPlotsKeepResultsOnRefusals) {
  filldata(0, "x", {"0", "60", "10", "13", "40", "22", "35", "50", "8", "?", "30", "45", "20"});
  filldata(1, "y", {"0", "80", "5", "9", "30", "40", "12", "55", "33", "1", "60", "10", "22"});
  filldata(2, "z", {"3.1", "7.2", "2.5", "2.9", "5.5", "4.1", "3.3", "6.8", "2.2", "9", "5.9", "4.4", "3"});
  selectdata(0, 2, 13);
  TspatautocorrForm* form = run<TspatautocorrForm>("MenuItemSpatautocorrClick");
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->data->n, 12);
  Tgrid& t = *form->correlogramGrid;
  // One heading row and ten classes; the row with "?" is dropped, so 12 of 13 points count. Cells
  // are addressed by column, then row.
  EXPECT_EQ(t.rowcount(), 11);
  EXPECT_EQ(t.cells(3, 0), "p<0.05 critical");
  // The largest distance is 100, from (0, 0) to (60, 80), so ten classes are 10 wide and the first
  // ends below 5. The closest pair, (10, 5) and (13, 9), lies at exactly 5 and goes into class 2.
  EXPECT_EQ(t.cells(1, 1), "0");  // an empty class
  EXPECT_EQ(t.cells(3, 10), mainForm->myfloat(0.9682169655387375, 5, 2));  // numpy, see spatautocorr_test.cpp
  EXPECT_EQ(t.cells(2, 2), mainForm->myfloat(form->bins.binI[2], 5, 2));
  EXPECT_EQ(form->frame.grc->ylabeltext, "Moran I");
  form->critCheck->setChecked(true);
  // The axis label is read without a wait, while a new number of classes starts work that must
  // finish before the grid is read.
  form->countsRadio->setChecked(true);
  EXPECT_EQ(form->frame.grc->ylabeltext, "Number of point pairs");
  form->binsNumber->setValue(5);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(t.rowcount(), 6);

  selectdata(0, 1, 13);
  run<TspatautocorrForm>("MenuItemSpatautocorrClick");
  selectdata(0, 2, 3);
  run<TspatautocorrForm>("MenuItemSpatautocorrClick");
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Three columns must be selected", "At least 4 rows must be selected"}));
  EXPECT_EQ(form->data->n, 12);
  EXPECT_EQ(t.rowcount(), 6);

  // A constant z: I and the critical values read "NA".
  filldata(3, "c", {"2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"});
  // Moving the selection one column to the right makes y and z the coordinates and the constant
  // column the variable.
  selectdata(1, 3, 13);
  run<TspatautocorrForm>("MenuItemSpatautocorrClick");
  EXPECT_EQ(t.cells(2, 3), "NA");
  EXPECT_TRUE(form->close());
}

TEST_F(SmallPatternWindows, PointAlignmentsProposeSettingsAndKeepResultsOnBadValues) {
  filldata(0, "x", {"5", "4", "6", "0", "10", "?"});
  filldata(1, "y", {"5", "5", "6.4", "0", "10", "3"});
  selectdata(0, 1, 6);
  TpointalignForm* form = run<TpointalignForm>("MenuItemPointalignClick");
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->pattern.n, 5);
  // The points span 10 in both directions, and the proposed radius of 1 is a tenth of that.
  EXPECT_EQ(form->radiusEdit->text(), floattostr(1.0));
  EXPECT_EQ(form->alphaEdit->text(), floattostr(0.1));
  EXPECT_EQ(form->found.numlines, 0);  // the neighbours lie at exactly R
  Tgrid& t = *form->alignmentGrid;
  EXPECT_EQ(t.rowcount(), 1);
  EXPECT_EQ(t.cells(2, 0), "Angle");

  // The third point moves to (6, 5), so (4, 5), (5, 5) and (6, 5) lie on a horizontal line. Radius
  // 2 takes in both neighbours of the middle point, at distance 1, but not (0, 0) or (10, 10),
  // about 7.07 away. One alignment results, at x = 5 with angle 0.
  filldata(1, "y", {"5", "5", "5", "0", "10", "3"});
  run<TpointalignForm>("MenuItemPointalignClick");
  form->radiusEdit->setText(QStringLiteral("2"));
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_EQ(form->found.numlines, 1);
  EXPECT_EQ(t.cells(0, 1), mainForm->myfloat(5, 5, 2));
  EXPECT_EQ(t.cells(2, 1), mainForm->myfloat(0, 5, 2));
  ASSERT_TRUE(form->frame.grc);

  form->radiusEdit->setText(QStringLiteral("wide"));
  form->computeButton->click();
  // The radius is made valid again first, so that the next click is refused for alpha and not for
  // the radius.
  form->radiusEdit->setText(QStringLiteral("2"));
  form->alphaEdit->setText(QStringLiteral("-"));
  form->computeButton->click();
  selectdata(0, 0, 6);
  run<TpointalignForm>("MenuItemPointalignClick");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid value for radius", "Invalid value for alpha",
                                                 "Two columns must be selected"}));
  EXPECT_EQ(form->found.numlines, 1);
  EXPECT_EQ(t.rowcount(), 2);
  EXPECT_TRUE(form->close());
}

// A proposed radius of 1000 or more is written without a thousands
// separator, so that "Compute" reads the radius shown (2,500 would read as
// 2.5, or be refused), under an English and a German locale.
TEST_F(SmallPatternWindows, PointAlignmentsReadTheRadiusTheyPropose) {
  filldata(0, "x", {"0", "25000", "12500", "5000"});
  filldata(1, "y", {"0", "25000", "12500", "20000"});
  selectdata(0, 1, 4);
  // A default-constructed QLocale copies the current default, which is process-wide and must be
  // put back for later tests.
  const QLocale previous;
  const struct {
    QLocale locale;
    const char* alpha;
  } locales[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "0.1"}, {QLocale(QLocale::German, QLocale::Germany), "0,1"}};
  for (const auto& l : locales) {
    // Set before the command, because the run writes the proposed values into the edits and
    // "Compute" then reads them back under the same locale.
    QLocale::setDefault(l.locale);
    TpointalignForm* form = run<TpointalignForm>("MenuItemPointalignClick");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->radiusEdit->text(), "2500");
    EXPECT_EQ(form->alphaEdit->text(), l.alpha);
    form->computeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(form->R, 2500);
    EXPECT_EQ(form->alpha, 0.1);
  }
  QLocale::setDefault(previous);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(SmallPatternWindows, NearestNeighboursRecomputesOnItsCombosAndKeepsResultsOnRefusals) {
  // All points on one line first: "Zero area" on a first run leaves an empty text.
  filldata(0, "x", {"0", "1", "2", "3"});
  // The points rise diagonally and their bounding rectangle is 3 x 3 = 9, so this "Zero area"
  // comes from an initial area setting other than that rectangle.
  filldata(1, "y", {"0", "1", "2", "3"});
  selectdata(0, 1, 4);
  TneighbourForm* form = run<TneighbourForm>("MenuItemNeighbourClick");
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->statisticsText->markup(), "");
  EXPECT_EQ(form->result.n, 0);

  filldata(0, "x", {"0.3", "2.5", "1.1", "4", "3.3", "0.9", "2.2"});
  filldata(1, "y", {"1.2", "0.4", "3.3", "2.2", "3.9", "0.1", "2"});
  selectdata(0, 1, 7);
  run<TneighbourForm>("MenuItemNeighbourClick");
  EXPECT_EQ(form->result.n, 7);
  EXPECT_TRUE(form->statisticsText->markup().contains("with wrap-around edge correction</b>"));
  EXPECT_EQ(form->binsSpin->value(), histbins(form->result.nndists));
  EXPECT_EQ(form->distanceGrid->rowcount(), 8);
  EXPECT_EQ(form->distanceGrid->cells(1, 0), "Distance");
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Distance");
  form->edgeCombo->setCurrentIndex(2);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->statisticsText->markup().contains(QStringLiteral(u"with Donnelly\u00B4s edge correction")));
  form->binsSpin->setValue(3);
  double largest = 0;
  for (std::int32_t i = 1; i <= 7; ++i) largest = std::max(largest, form->result.nndists[i]);
  EXPECT_EQ(form->startbin, 0);
  EXPECT_EQ(form->endbin, largest);  // the histogram's range from the data

  const QString text = form->statisticsText->markup();
  // The sheet is overwritten before the area changes. The recomputation must use the points
  // already held: reading the sheet again would find a flat line and add another "Zero area" to
  // the list below.
  filldata(1, "y", {"2", "2", "2", "2", "2", "2", "2"});
  form->areaCombo->setCurrentIndex(1);  // the same points: a rectangle area
  ASSERT_TRUE(test::finishwork(60000));
  run<TneighbourForm>("MenuItemNeighbourClick");  // a horizontal line: zero area
  selectdata(0, 0, 7);
  run<TneighbourForm>("MenuItemNeighbourClick");
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Zero area", "Zero area", "Two columns must be selected"}));
  EXPECT_EQ(form->result.n, 7);
  EXPECT_NE(form->statisticsText->markup(), text);  // the rectangle's result, kept
  EXPECT_TRUE(form->close());
}

// A setting changed while a run goes on is taken once the run has ended, and
// the command issued again meanwhile raises the window and leaves the run's
// selection: each window ends showing the results of its last settings.
TEST_F(SmallPatternWindows, SettingsChangedDuringARunAreNotLost) {
  filldata(0, "x", {"0.3", "2.5", "1.1", "4", "3.3", "0.9", "2.2"});
  filldata(1, "y", {"1.2", "0.4", "3.3", "2.2", "3.9", "0.1", "2"});
  filldata(2, "z", {"3.1", "7.2", "2.5", "2.9", "5.5", "4.1", "3.3"});
  selectdata(0, 1, 7);
  // Issued directly, since run() would wait for the end and leave no time to change settings while
  // the work goes on.
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemNeighbourClick")));
  auto* neighbours = existingform<TneighbourForm>(mainForm);
  ASSERT_TRUE(neighbours && neighbours->busy->processing());
  EXPECT_FALSE(neighbours->edgeCombo->isEnabled());
  // Disabling a combo box stops the user but not setCurrentIndex, so the change still arrives
  // during the run and has to be kept until it ends.
  neighbours->edgeCombo->setCurrentIndex(2);
  // One column would be refused if the repeated command read the selection; the empty dialog list
  // at the end shows that it did not.
  selectdata(0, 0, 7);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNeighbourClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(neighbours->result.n, 7);
  EXPECT_TRUE(neighbours->statisticsText->markup().contains(QStringLiteral(u"with Donnelly\u00B4s edge correction")));

  selectdata(0, 2, 7);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSpatautocorrClick")));
  auto* autocorrelation = existingform<TspatautocorrForm>(mainForm);
  ASSERT_TRUE(autocorrelation && autocorrelation->busy->processing());
  autocorrelation->binsNumber->setValue(4);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(autocorrelation->bins.numbins, 4);
  EXPECT_EQ(autocorrelation->correlogramGrid->rowcount(), 5);

  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
