#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>

#include <analyses/curvefit/loess.h>
#include <analyses/curvefit/loessUnit.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/random.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/interfacechecks.h"
#include "../../support/stoprunning.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class LoessWindow : public test::CurveFitWindowTest {
 protected:
  // The pairs of the LOWESS tests (loess_test) out of x order, a row with a
  // missing x, and row names.
  void fillpairs() {
    filldata(0, QStringLiteral("x"),
             {"3.1", "0.5", "1.2", "1.9", "2.0", "?", "3.7", "4.4", "5.0", "5.8", "6.9", "7.3", "8.8"});
    filldata(1, QStringLiteral("y"),
             {"5.2", "2.1", "2.8", "3.9", "3.5", "1", "4.1", "6.3", "6.0", "7.7", "12.5", "8.4", "9.9"});
    for (int r = 0; r < 13; ++r) sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("r%1").arg(r + 1));
  }
  TloessForm* run() { return CurveFitWindowTest::run<TloessForm>("MenuItemLOESSClick"); }
};

// The smooth of the sorted complete pairs (R's lowess at f = 0.4 for the
// first sorted pair), its table, the bootstrap columns and band, and Help.
TEST_F(LoessWindow, SmoothsTabulatesAndBootstraps) {
  fillpairs();
  selectdata(0, 1, 13);
  TloessForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "LOESS smoothing");
  EXPECT_EQ(form->nomiss, 12);
  EXPECT_EQ(form->smoothEdit->text(), "0.3");
  form->smoothEdit->setText(QStringLiteral("0.4"));
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_NEAR(form->fit.ys[1], 2.09784606102, 1e-10);
  const Tgrid& g = *form->fitGrid;
  ASSERT_EQ(g.rowcount(), 13);
  ASSERT_EQ(g.colcount(), 5);
  EXPECT_EQ(g.cells(3, 0), "LOESS");
  EXPECT_EQ(g.cells(0, 1), "r2");  // the smallest x
  EXPECT_EQ(g.cells(1, 1), "0.5");
  EXPECT_FALSE(band(*form->frame.grc));

  form->smoothEdit->setText(QStringLiteral("abc"));  // not a number: 0.4 kept
  seedrandom(5);
  form->bootCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->smoothfact, 0.4);
  ASSERT_EQ(g.colcount(), 7);
  EXPECT_EQ(g.cells(6, 0), "97.5 percentile");
  EXPECT_TRUE(band(*form->frame.grc));
  EXPECT_LE(form->fit.bootlo[4], form->fit.boothi[4]);

  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"loess.html"});
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// x equal within rounding (0.3 beside 0.1 + 0.2) are tied as 0.3 throughout
// is: the table lists the rows in the same order, where the rows of 0.3
// came first and those of 0.1 + 0.2 after them.
TEST_F(LoessWindow, XEqualWithinRoundingKeepTheOrderOfTies) {
  const QStringList y = {"5.2", "2.1", "2.8", "3.9", "3.5", "4.1", "6.3", "6.0"};
  QStringList rows[2];
  for (const QStringList& x : {QStringList(8, QStringLiteral("0.3")), roundingcolumn(8)}) {
    filldata(0, QStringLiteral("x"), x);
    filldata(1, QStringLiteral("y"), y);
    selectdata(0, 1, 8);
    TloessForm* form = run();
    ASSERT_TRUE(form);
    const Tgrid& g = *form->fitGrid;
    QStringList& table = rows[x[1] == QLatin1String("0.3") ? 0 : 1];
    for (int r = 1; r <= 8; ++r) table << g.cells(0, r) + u' ' + g.cells(2, r) + u' ' + g.cells(4, r);
  }
  EXPECT_EQ(rows[1], rows[0]);
}

// "Optimize smoothing" writes a multiple of 0.01 in 0.15..0.95 and repeats
// it for one state of the generator.
TEST_F(LoessWindow, OptimisationRepeatsForOneSeed) {
  fillpairs();
  selectdata(0, 1, 13);
  TloessForm* form = run();
  ASSERT_TRUE(form);
  seedrandom(11);
  form->optimButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  const QString first = form->smoothEdit->text();
  EXPECT_GE(form->smoothfact, 0.15 - 1e-12);
  EXPECT_LE(form->smoothfact, 0.95 + 1e-12);
  EXPECT_NEAR(form->smoothfact * 100, std::nearbyint(form->smoothfact * 100), 1e-9);
  seedrandom(11);
  form->optimButton->click();
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->smoothEdit->text(), first);
}

// The factor is read as typed, with either decimal mark, whatever the
// decimal setting and the locale; after "Optimize smoothing" the fit is the
// fit of the factor the field shows.
TEST_F(LoessWindow, ReadsTheFactorItShowsUnderEitherDecimalSetting) {
  fillpairs();
  selectdata(0, 1, 13);
  const QLocale previous;
  const struct {
    int decimalsep;
    QLocale locale;
    const char* shown;  // the default factor as written into the field
  } settings[] = {{2, QLocale(QLocale::English, QLocale::UnitedStates), "0.3"},
                  {1, QLocale(QLocale::German, QLocale::Germany), "0,3"}};
  for (const auto& setting : settings) {
    QLocale::setDefault(setting.locale);
    mainForm->decimalsep = setting.decimalsep;
    TloessForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->smoothEdit->text(), setting.shown);
    for (const char* typed : {"0.6", "0,6"}) {
      SCOPED_TRACE(typed);
      form->smoothEdit->setText(QString::fromLatin1(typed));
      form->computeButton->click();
      ASSERT_TRUE(test::finishwork(20000));
      EXPECT_EQ(form->smoothfact, 0.6);
      const Tloessfit expected = loessfit(form->vec1, form->vec2, form->nomiss, 0.6);
      for (std::int32_t k = 1; k <= form->nomiss; ++k) EXPECT_EQ(form->fit.ys[k], expected.ys[k]);
    }
    seedrandom(11);
    form->optimButton->click();
    ASSERT_TRUE(test::finishwork(20000));
    double shown = 0;
    ASSERT_TRUE(editnumber(form->smoothEdit->text(), shown));
    EXPECT_EQ(form->smoothfact, shown);
    EXPECT_NE(shown, 0.6);
    const Tloessfit expected = loessfit(form->vec1, form->vec2, form->nomiss, shown);
    for (std::int32_t k = 1; k <= form->nomiss; ++k) EXPECT_EQ(form->fit.ys[k], expected.ys[k]);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
  mainForm->decimalsep = 0;
  QLocale::setDefault(previous);
}

// A blank first x leaves its row out; the other pairs keep their own rows'
// y values and names.
TEST_F(LoessWindow, PairsRowByRowWhereTheFirstXIsBlank) {
  fillpairs();
  sheet1()->setcell(firstdatacol, firstdatarow, QString());
  selectdata(0, 1, 13);
  TloessForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  ASSERT_EQ(form->nomiss, 11);
  EXPECT_EQ(form->vec1[1], 0.5);
  EXPECT_EQ(form->vec2[1], 2.1);
  EXPECT_EQ(form->fitGrid->cells(0, 1), "r2");
  EXPECT_EQ(form->vec1[11], 8.8);
  EXPECT_EQ(form->vec2[11], 9.9);
  EXPECT_EQ(form->fitGrid->cells(0, 11), "r13");
}

// Refusals, each one message, keep the open window's selection and smooth.
TEST_F(LoessWindow, RefusalsKeepTheOpenWindow) {
  fillpairs();
  filldata(2, QStringLiteral("c"), {"1", "?", "3", "4"});
  filldata(3, QStringLiteral("d"), {"1", "2", "?", "?"});
  selectdata(0, 1, 13);
  TloessForm* form = run();
  ASSERT_TRUE(form);
  const Tcolumns* held = form->columns.get();
  const double ys = form->fit.ys[3];
  const struct {
    int left, right, rows;
    const char* message;
  } refusals[] = {
      {0, 0, 13, "Two columns must be selected"},
      {2, 3, 4, "At least 2 value pairs must be given"},
  };
  for (const auto& r : refusals) {
    expectrefused("MenuItemLOESSClick", form, r.left, r.right, r.rows, r.message);
    EXPECT_EQ(form->columns.get(), held);
    EXPECT_EQ(form->fit.ys[3], ys);
  }
  // Four pairs smooth but cannot be split into five folds.
  filldata(4, QStringLiteral("e"), {"1", "2", "3", "4"});
  filldata(5, QStringLiteral("f"), {"2", "1", "4", "3"});
  selectdata(4, 5, 4);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(form->nomiss, 4);
  form->optimButton->click();
  EXPECT_EQ(scope.dialogs.errors().last(), "At least 5 value pairs must be given");
  EXPECT_EQ(form->smoothEdit->text(), "0.3");
}

// The smooth runs on the window's task, with Stop: the window is busy
// while it fits, and a stop leaves the factor, the smooth and the table it
// showed. A new selection (here with "Bootstrap" ticked) is taken with its
// smooth at the hand-back: stopped, the window keeps the earlier selection,
// its smooth and band, arrays of one length that the plot options redraw.
TEST_F(LoessWindow, SmoothsOnItsTaskAndAStopKeepsWhatItShowed) {
  fillpairs();
  selectdata(0, 1, 6);
  TloessForm* form = run();
  ASSERT_TRUE(form);
  const Tloessfit shown = form->fit;
  form->smoothEdit->setText(QStringLiteral("0.6"));
  form->computeButton->click();
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->smoothfact, 0.3);
  for (std::int32_t k = 1; k <= form->nomiss; ++k) EXPECT_EQ(form->fit.ys[k], shown.ys[k]);

  form->bootCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  ASSERT_TRUE(form->haveboot);
  const QString firstcell = form->fitGrid->cells(3, 1);
  selectdata(0, 1, 13);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemLOESSClick")));
  EXPECT_TRUE(form->busy->processing());
  form->flipCheck->setChecked(true);
  test::stoprunning(*form->busy);
  EXPECT_EQ(form->nomiss, 5);
  EXPECT_EQ(form->fit.ys.length(), form->vec1.length());
  EXPECT_TRUE(form->haveboot);
  EXPECT_EQ(form->fitGrid->rowcount(), 6);
  EXPECT_EQ(form->fitGrid->colcount(), 7);
  EXPECT_EQ(form->fitGrid->cells(3, 1), firstcell);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The plot of many pairs (5,000 points) is drawn and rendered on the run's
// task as well: the hand-back takes the picture and draws nothing on the
// interface thread.
TEST_F(LoessWindow, DrawsItsPlotOnItsTask) {
  fillgenerated(0, QStringLiteral("x"), 5000, [](int i) { return i; });
  fillgenerated(1, QStringLiteral("y"), 5000, [](int i) { return (i * 37) % 101; });
  selectdata(0, 1, 5000);
  TloessForm* form = nullptr;
  EXPECT_EQ(test::interfacechecksduring([&] { form = run(); }), 0);
  ASSERT_TRUE(form);
  ASSERT_GT(form->frame.grc->grobjects.size(), 4096u);
  EXPECT_EQ(form->nomiss, 5000);
}

}  // namespace
}  // namespace vemra
