#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/ordination/MATUnit.h>
#include <analyses/ordination/calibrationwindow.h>
#include <analyses/ordination/reconstructionplot.h>
#include <analyses/ordination/waPLSUnit.h>
#include <analyses/ordination/waUnit.h>
#include <kit/commands.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/numbertext.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/heldoptions.h"
#include "../../support/heldruns.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "calibrationtesting.h"

namespace vemra {
namespace {

using test::calibrationnmod;
using test::calibrationnpal;

class CalibrationWindow : public test::ProgramTest {
 protected:
  // The fixture's first `rows` rows (modern first), the environmental values
  // times envscale, selected.
  void fillcalibration(int rows = calibrationnmod + calibrationnpal, double envscale = 1) {
    const Tmyarray a = test::calibrationrecord();
    for (int c = 0; c <= 4; ++c) {
      QStringList cells;
      const double scale = c == 0 ? envscale : 1;
      for (int r = 1; r <= rows; ++r)
        cells << (ismissing(a.arr[r][c + 1]) ? QString() : QString::number(a.arr[r][c + 1] * scale));
      filldata(c, a.colnames[c], cells);
    }
    selectdata(0, 4, rows);
  }
  // The open window of the command's class.
  static QWidget* calibrationform(const QString& command) {
    if (command == QLatin1String("MenuItemMATClick")) return existingform<TMATForm>(mainForm);
    if (command == QLatin1String("MenuItemWAClick")) return existingform<TwaForm>(mainForm);
    return existingform<TwaPLSForm>(mainForm);
  }
  template <class T>
  T* run(const char* command) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(command)));
    EXPECT_TRUE(test::finishwork(20000));
    return existingform<T>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(CalibrationWindow, MatShowsEveryTabAndActsOnOptionsAtRecompute) {
  fillcalibration();
  TMATForm* form = run<TMATForm>("MenuItemMATClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Modern Analog Technique");
  QStringList tabs;
  for (int i = 0; i < form->results->count(); ++i) tabs << form->results->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Plot", "Dissimilarities", "Semivariogram", "Reconstructions", "Cross validation"}));
  EXPECT_EQ(form->corrCombo->currentText(), "Squared chord");
  // 45 pairs: the threshold is the 4th smallest squared chord dissimilarity.
  EXPECT_EQ(form->distNumber->text(), generalfloattext(form->moddist_vec[4], 4, 2, localedecimalseparator()));
  const Tgrid& recon = *form->reconGrid;
  EXPECT_EQ(recon.rowcount(), calibrationnpal + 1);
  EXPECT_EQ(recon.cells(0, 0), "Sample");
  EXPECT_EQ(recon.cells(1, 0), "Temp");
  EXPECT_EQ(recon.cells(0, 1), "11");  // the sheet's row name
  EXPECT_EQ(form->crossvalGrid->cells(3, 0), "Residual");
  EXPECT_FALSE(form->plottab.r2Label->text().isEmpty());
  EXPECT_FALSE(form->rmsepLabel->text().isEmpty());
  EXPECT_EQ(form->bins.count, 9);  // ten bins, one of them empty

  // With a threshold above every dissimilarity and 3 equal analogues the
  // reconstructions are the nearest-neighbour means of the reference
  // (KNeighborsRegressor, uniform): 6.5, 11.166..., 3.5.
  form->distNumber->setText(QStringLiteral("100"));
  form->NanaNumber->setValue(3);
  EXPECT_EQ(recon.cells(1, 1), mainForm->myfloat(form->palreconenv[1], 4, 2));  // not yet recomputed
  {
    test::Theldruns held;  // the estimates are computed on the window's task
    form->computeButton->click();
    EXPECT_TRUE(form->busy->processing());
    EXPECT_EQ(recon.cells(1, 1), mainForm->myfloat(form->palreconenv[1], 4, 2));
  }
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(recon.cells(1, 1), mainForm->myfloat(6.5, 4, 2));
  EXPECT_EQ(recon.cells(1, 2), mainForm->myfloat(11.166666666666666, 4, 2));
  EXPECT_EQ(recon.cells(1, 3), mainForm->myfloat(3.5, 4, 2));

  // A new measure: new matrices and threshold at once, estimates at "Recompute".
  const QString before = recon.cells(1, 1);
  form->corrCombo->setCurrentText(QStringLiteral("Bray-Curtis"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->distNumber->text(), generalfloattext(form->moddist_vec[4], 4, 2, localedecimalseparator()));
  EXPECT_EQ(recon.cells(1, 1), before);

  form->results->setCurrentIndex(3);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(recon));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(CalibrationWindow, MatSemivariogramOptimizesAndRecomputeGoesBackToTenBins) {
  fillcalibration();
  TMATForm* form = run<TMATForm>("MenuItemMATClick");
  ASSERT_TRUE(form);
  form->semitab.optimButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  // The winner of the reference search (numpy lstsq over the same ranges).
  EXPECT_EQ(form->semitab.modelCombo->currentText(), "Gaussian");
  EXPECT_EQ(form->semitab.rangeNumber->text(), generalfloattext(0.76898949810626, 6, 2, localedecimalseparator()));
  const double range = form->semitab.semi.range;
  form->semitab.rangeNumber->setText(QStringLiteral("0"));
  emit form->semitab.rangeNumber->textEdited(form->semitab.rangeNumber->text());
  EXPECT_EQ(form->semitab.semi.range, range);  // 0 or less is ignored

  form->semitab.binsNumber->setValue(2);
  EXPECT_EQ(form->bins.count, 2);
  form->semitab.optimButton->click();  // the fits of 2 points tell it once
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Too few points to calculate F and p"});
  form->semitab.countRadio->setChecked(true);
  EXPECT_EQ(form->semitab.grc->ylabeltext, "Number of point pairs");
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->semitab.numbins, 10);
  EXPECT_EQ(form->semitab.binsNumber->value(), 2);
}

// The options the estimates read cannot be changed while they are computed;
// set meanwhile all the same (as a script could), they go back to the values
// read, the semivariogram's start under the model it was computed for.
TEST_F(CalibrationWindow, MatOptionsReadByARunAreDisabledWhileItRuns) {
  fillcalibration();
  TMATForm* form = run<TMATForm>("MenuItemMATClick");
  ASSERT_TRUE(form);
  const Tsemivariogramtab& semi = form->semitab;
  const QList<QWidget*> read{form->weightCombo,  form->distNumber,  form->NanaNumber,  form->jumpNumber,
                             form->jumpCheck,    semi.modelCombo,   semi.nuggetNumber, semi.rangeNumber,
                             semi.scaleNumber,   semi.binsNumber,   semi.optimButton};
  const QString rmsep = form->rmsepLabel->text();
  EXPECT_EQ(test::usableduringrun(form->computeButton, read,
                                  [&] {
                                    semi.modelCombo->setCurrentText(QStringLiteral("Gaussian"));
                                    form->NanaNumber->setValue(1);
                                  }),
            QList<QWidget*>());
  for (const QWidget* control : read) EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(form->NanaNumber->value(), 5);
  EXPECT_EQ(form->rmsepLabel->text(), rmsep);
  EXPECT_EQ(semi.modelCombo->currentText(), "Spherical");
  EXPECT_EQ(semi.semi.model, Tsemimodel::spherical);
}

// Small values in the RMSEP label and the semivariogram's starting scale are
// written with a two-digit exponent, as every other label's.
TEST_F(CalibrationWindow, MatSmallValuesHaveTwoExponentDigits) {
  fillcalibration(calibrationnmod + calibrationnpal, 1e-8);
  TMATForm* form = run<TMATForm>("MenuItemMATClick");
  ASSERT_TRUE(form);
  double ss = 0;
  for (int i = 1; i <= form->nmod; ++i) ss += std::pow(form->modreconenv[i] - form->env[i], 2);
  const QString rmsep = form->rmsepLabel->text();
  const QString scale = form->semitab.scaleNumber->text();
  EXPECT_EQ(rmsep, mainForm->myfloat(std::sqrt(ss / form->nmod), 4, 2));
  EXPECT_EQ(scale, mainForm->myfloat(form->semitab.semi.scale, 5, 2));
  const QRegularExpression twodigits(QStringLiteral("E-\\d\\d$"));
  EXPECT_TRUE(twodigits.match(rmsep).hasMatch()) << rmsep.toStdString();
  EXPECT_TRUE(twodigits.match(scale).hasMatch()) << scale.toStdString();
}

// A selection that the window's checks refuse closes the window, with the
// results of the earlier selection: none stays beside the message.
TEST_F(CalibrationWindow, RefusalsCloseTheWindow) {
  const struct {
    const char* command;
    int top, rows;   // the rows selected, from the fixture's first
    bool zerorow;    // the second row's taxa all 0
    const char* error;
  } cases[] = {
      {"MenuItemMATClick", 0, calibrationnmod, false, "No downcore samples specified"},
      // One modern sample has no analogue.
      {"MenuItemMATClick", calibrationnmod - 1, calibrationnpal + 1, false, "At least 2 modern samples required"},
      {"MenuItemMATClick", 0, calibrationnmod + calibrationnpal, true, "Row 2 has sum zero - please remove"},
      {"MenuItemWAClick", 0, calibrationnmod + calibrationnpal, true, "Row 2 has zero total"},
      {"MenuItemWAPLSClick", 0, calibrationnmod + calibrationnpal, true, "Row 2 has zero total"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    test::TdialogScope each;
    fillcalibration();
    EXPECT_TRUE(runcommand(QString::fromLatin1(c.command)));
    EXPECT_TRUE(test::finishwork(20000));
    const QPointer<QWidget> form = calibrationform(c.command);
    ASSERT_TRUE(form && form->isVisible());
    if (c.zerorow)
      for (int col = 1; col <= 4; ++col) sheet1()->setcell(firstdatacol + col, firstdatarow + 1, QStringLiteral("0"));
    sheet1()->setselection({firstdatacol, firstdatarow + c.top, firstdatacol + 4, firstdatarow + c.top + c.rows - 1});
    EXPECT_TRUE(runcommand(QString::fromLatin1(c.command)));
    EXPECT_TRUE(test::finishwork(20000));
    EXPECT_EQ(each.dialogs.errors(), QStringList{c.error});
    EXPECT_TRUE(!form || !form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
  }
}

TEST_F(CalibrationWindow, MatRefusedFirstRunLeavesNoWindowOnScreen) {
  fillcalibration(calibrationnmod);
  TMATForm* form = run<TMATForm>("MenuItemMATClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No downcore samples specified"});
  EXPECT_TRUE(!form || !form->isVisible());
}

TEST_F(CalibrationWindow, WaShowsOptimaAndReactsToToleranceWeighting) {
  fillcalibration();
  TwaForm* form = run<TwaForm>("MenuItemWAClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Weighted average (WA)");
  EXPECT_TRUE(form->tolwCheck->isChecked());
  const Tgrid& optima = *form->frame.optimaGrid;
  EXPECT_EQ(optima.cells(1, 0), "Optimum");
  EXPECT_EQ(optima.cells(0, 1), "t1");
  // The numpy script of the algorithm: optimum 5.568, tolerance 3.3295 of t1.
  EXPECT_EQ(optima.cells(1, 1), mainForm->myfloat(5.568, 4, 2));
  EXPECT_EQ(optima.cells(2, 1), mainForm->myfloat(3.329470828825506, 4, 2));
  EXPECT_EQ(form->frame.rmseLabel->text(), mainForm->myfloat(0.17627800444663927, 5, 2));
  EXPECT_EQ(form->frame.rmsepLabel->text(), mainForm->myfloat(0.2941432044431544, 5, 2));
  EXPECT_EQ(form->frame.reconGrid->cells(1, 2), mainForm->myfloat(12.225240649803869, 4, 2));
  form->tolwCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->frame.rmseLabel->text(), mainForm->myfloat(0.19946060101689878, 5, 2));
  EXPECT_EQ(form->frame.rmsepLabel->text(), mainForm->myfloat(0.290906898529073, 5, 2));
  QStringList tabs;
  for (int i = 0; i < form->frame.results->count(); ++i) tabs << form->frame.results->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Plot", "Optima", "Reconstructions", "Cross validation"}));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(CalibrationWindow, WaWithOnlyModernRowsWarnsAndGoesOn) {
  fillcalibration(calibrationnmod);
  TwaForm* form = run<TwaForm>("MenuItemWAClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.texts("warning"), QStringList{"No downcore samples specified"});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->frame.reconGrid->rowcount(), 1);
}

// Without downcore rows the warning comes only after a run that succeeded:
// a refused selection or a failed fit shows its own message alone.
TEST_F(CalibrationWindow, OneMessagePerRunWithoutDowncoreRows) {
  const struct {
    const char* command;
    QStringList environment;
    QString error;
  } cases[] = {
      {"MenuItemWAClick", {"5", "7", "9"}, "Row 2 has zero total"},
      {"MenuItemWAPLSClick", {"5", "7", "9"}, "Row 2 has zero total"},
      {"MenuItemWAClick", {"5", "5", "5"}, "Zero variance on X"},
      {"MenuItemWAPLSClick", {"5", "5", "5"}, "WA-PLS failed: singular matrix - reduce the number of components"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + c.error.toStdString());
    test::TdialogScope each;
    filldata(0, QStringLiteral("Temp"), c.environment);
    const bool zerorow = c.error.startsWith(QLatin1String("Row"));
    filldata(1, QStringLiteral("t1"), {"3", zerorow ? "0" : "1", "2"});
    filldata(2, QStringLiteral("t2"), {"1", zerorow ? "0" : "4", "2"});
    selectdata(0, 2, 3);
    EXPECT_TRUE(runcommand(QString::fromLatin1(c.command)));
    EXPECT_TRUE(test::finishwork(20000));
    EXPECT_EQ(each.dialogs.errors(), QStringList{c.error});
    EXPECT_TRUE(each.dialogs.texts("warning").isEmpty());
  }
}

// A new selection takes the whole window: the plot is titled with its first
// column, and a plot refused for zero variance leaves the box white rather
// than the earlier selection's picture beside the new tables.
TEST_F(CalibrationWindow, WaPlotFollowsEachNewSelection) {
  fillcalibration();
  TwaForm* form = run<TwaForm>("MenuItemWAClick");
  ASSERT_TRUE(form && form->grc);
  EXPECT_EQ(form->grc->xlabeltext, "Temp");
  sheet1()->setcell(firstdatacol, namerow, QStringLiteral("Depth"));
  run<TwaForm>("MenuItemWAClick");
  EXPECT_EQ(form->grc->xlabeltext, "Depth");
  EXPECT_EQ(form->frame.plottab.box->graph, form->grc.get());

  for (int r = 0; r < calibrationnmod; ++r) sheet1()->setcell(firstdatacol, firstdatarow + r, QStringLiteral("5"));
  run<TwaForm>("MenuItemWAClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero variance on X"});
  EXPECT_EQ(form->frame.plottab.box->graph, nullptr);
  QImage white(form->frame.plottab.box->bitmap.size(), form->frame.plottab.box->bitmap.format());
  white.fill(Qt::white);
  EXPECT_EQ(form->frame.plottab.box->bitmap, white);
  EXPECT_EQ(form->frame.plottab.r2Label->text(), "");
  EXPECT_EQ(form->frame.crossvalGrid->cells(1, 1), "5");
}

// Estimates equal within rounding have no variance, as estimates all equal
// do: three means of one-decimal values equal in exact arithmetic
// (0.1, 0.4, 0.7 against 0.4 three times) are refused as three 0.5s are,
// with no correlation of rounding and a white box.
TEST_F(CalibrationWindow, ReconstructionsEqualWithinRoundingHaveNoVariance) {
  const Tmyarray data = test::calibrationrecord();
  const TarrayD observed{0, 1, 2, 3};
  const TarrayD meansofdecimals{0, (0.1 + 0.4 + 0.7) / 3, (0.4 + 0.4 + 0.4) / 3, 0.4};
  for (const TarrayD& estimated : {TarrayD{0, 0.5, 0.5, 0.5}, meansofdecimals}) {
    SCOPED_TRACE(estimated[1]);
    test::TdialogScope each;
    QWidget owner;
    TpaintBox box(&owner);
    grcontextP grc;
    double r = -2;
    EXPECT_FALSE(plotreconstruction(grc, box, &owner, [] {}, data, observed, estimated, Tordinationoverlays(), r));
    EXPECT_EQ(each.dialogs.errors(), QStringList{"Zero variance on Y"});
    EXPECT_EQ(grc, nullptr);
    EXPECT_EQ(r, -2);
  }
}

// A leave-one-out estimate equal to the observed value within rounding has
// no residual: 0, not the rounding of 0.7 - 0.7000000000000001.
TEST_F(CalibrationWindow, CrossValidationResidualsWithinRoundingAreZero) {
  const Tmyarray data = test::calibrationrecord();
  Tgrid g;
  const TarrayD observed{0, 0.7, 1.4}, estimates{0, std::nextafter(0.7, 1.0), 1.3};
  fillcalibrationcrossval(g, data, 2, observed, estimates);
  EXPECT_EQ(g.cells(3, 1), mainForm->myfloat(0.0, 5, 2));
  EXPECT_EQ(g.cells(3, 2), mainForm->myfloat(1.3 - 1.4, 5, 2));
}

// The line of equality runs over the observed range, also when every value
// lies beyond +-2147483647 (the missing value).
TEST_F(CalibrationWindow, WaLineOfEqualityOverLargeValues) {
  fillcalibration();
  for (int r = 0; r < calibrationnmod; ++r)
    sheet1()->setcell(firstdatacol, firstdatarow + r, QString::number(test::calibrationenv[r] * 1e10));
  TwaForm* form = run<TwaForm>("MenuItemWAClick");
  ASSERT_TRUE(form && form->grc);
  const auto line = std::find_if(form->grc->grobjects.begin(), form->grc->grobjects.end(),
                                 [](const grobject& o) { return o.otyp == otype::Line; });
  ASSERT_NE(line, form->grc->grobjects.end());
  EXPECT_EQ(line->x1, 2e10);
  EXPECT_EQ(line->y1, 2e10);
  EXPECT_EQ(line->x2, 16e10);
}

// Two modern rows: the apparent estimates reproduce the observed values
// (RMSE 0, not a rounding residue), and no leave-one-out fit of one row
// can be made: RMSEP "?".
TEST_F(CalibrationWindow, WaplsOfTwoModernRows) {
  fillcalibration(2);
  TwaPLSForm* form = run<TwaPLSForm>("MenuItemWAPLSClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->frame.rmseLabel->text(), "0");
  EXPECT_EQ(form->frame.rmsepLabel->text(), "?");
}

// A fit that fails keeps "Components:" as the user set it and shows no
// results of other components beside its message; fewer components then fit.
TEST_F(CalibrationWindow, WaplsFailedFitKeepsTheComponentsWithoutResults) {
  fillcalibration();
  setruntimeseed(3);
  TwaPLSForm* form = run<TwaPLSForm>("MenuItemWAPLSClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "WA-PLS");
  const Tgrid& recon = *form->frame.reconGrid;
  EXPECT_EQ(recon.cells(2, 0), "Bootstrap RMSEP");
  EXPECT_FALSE(recon.cells(2, 1).isEmpty());
  EXPECT_EQ(form->frame.optimaGrid->cells(1, 0), "u hat");
  // numpy: u hat + x bar of t1 with one component.
  EXPECT_EQ(form->frame.optimaGrid->cells(1, 1), mainForm->myfloat(-1.710847736024441, 4, 2));
  form->ncompSpin->setValue(8);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"WA-PLS failed: singular matrix - reduce the number of components"});
  EXPECT_EQ(form->ncompSpin->value(), 8);
  for (const Tgrid* g : {form->frame.optimaGrid, form->frame.reconGrid, form->frame.crossvalGrid})
    EXPECT_TRUE(gridtotext(*g).trimmed().isEmpty());
  for (const QLabel* l : {form->frame.rmseLabel, form->frame.rmsepLabel, form->frame.plottab.r2Label})
    EXPECT_EQ(l->text(), "");
  EXPECT_EQ(form->frame.plottab.box->graph, nullptr);
  EXPECT_EQ(shownhint(form->frame.plottab.box), "Choose fewer components or another selection");
  form->frame.plottab.overlays.rowlabels->setChecked(true);  // nothing to draw, no message
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  form->ncompSpin->setValue(2);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->frame.optimaGrid->cells(1, 1), mainForm->myfloat(-1.033942122654672, 4, 2));
  EXPECT_EQ(form->frame.plottab.box->graph, form->grc.get());
}

TEST_F(CalibrationWindow, WaplsBootstrapStoppedByASingularCycleEmptiesItsColumn) {
  // Three modern samples and two components: every leave-one-out fit and
  // some resamples are singular.
  fillcalibration();
  sheet1()->setselection({firstdatacol, firstdatarow + calibrationnmod - 3, firstdatacol + 4,
                          firstdatarow + calibrationnmod + calibrationnpal - 1});
  TwaPLSForm* form = run<TwaPLSForm>("MenuItemWAPLSClick");
  ASSERT_TRUE(form);
  scope.dialogs.clear();
  setruntimeseed(1);
  form->ncompSpin->setValue(2);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(scope.dialogs.texts("warning"),
            QStringList{"Bootstrap stopped: singular matrix - reduce the number of components"});
  EXPECT_EQ(form->frame.reconGrid->cells(2, 1), "");
  EXPECT_EQ(form->frame.crossvalGrid->cells(2, 1), "?");
}

}  // namespace
}  // namespace vemra
