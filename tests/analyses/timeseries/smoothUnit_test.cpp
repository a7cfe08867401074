#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/timeseries/smoothUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SmoothWindow : public test::ProgramTest {
 protected:
  TsmoothForm* open(const QStringList& cells) {
    filldata(0, "x", cells);
    selectdata(0, 0, static_cast<int>(cells.size()));
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSmoothClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TsmoothForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(SmoothWindow, ControlsGridAndLambda) {
  QStringList cells;
  for (int i = 1; i <= 20; ++i) cells << QString::number(i % 4 == 0 ? i + 5 : i);
  cells[9] = QStringLiteral("?");
  TsmoothForm* form = open(cells);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->avnSpin->maximum(), 10);
  EXPECT_EQ(form->avnSpin->value(), 3);
  EXPECT_EQ(form->lambdaEdit->text(), mainForm->myfloat(0.1 * (25 - 1), 3, 2));
  EXPECT_FALSE(form->alphaSpin->isEnabled());
  EXPECT_FALSE(form->searchSpin->isEnabled());
  const Tgrid& g = *form->numbersGrid;
  ASSERT_EQ(g.rowcount(), 20);
  EXPECT_EQ(g.cells(0, 9), "?");
  EXPECT_EQ(g.cells(0, 0), mainForm->myfloat(1.5, 5, 2));  // (1 + 2) / 2 at the end

  form->filtertypeCombo->setCurrentIndex(3);  // AR1
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->alphaSpin->isEnabled());
  EXPECT_FALSE(form->avnSpin->isEnabled());
  form->filtertypeCombo->setCurrentIndex(6);  // non-local means
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->lambdaEdit->isEnabled());
  const QString before = g.cells(0, 5);
  form->lambdaEdit->setText(QStringLiteral("x"));
  emit form->lambdaEdit->editingFinished();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Illegal value for lambda"});
  EXPECT_EQ(g.cells(0, 5), before);
  form->filtertypeCombo->setCurrentIndex(7);  // Hampel with 3 points warns and filters
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")),
            QStringList{"Windows size (points) should be at least 5 for Hampel"});

  form->origCheck->setChecked(true);
  form->pointsCheck->setChecked(true);
  ASSERT_TRUE(form->grc);
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"smooth.html"});
}

// A smoother chosen while the series is smoothed is the one shown at the
// end, with its options enabled once the run is over.
TEST_F(SmoothWindow, SmootherChosenDuringARunIsShown) {
  filldata(0, "x", {"1", "5", "2", "8", "3", "9", "4"});
  selectdata(0, 0, 7);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSmoothClick")));
  auto* form = existingform<TsmoothForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->avnSpin->isEnabled());  // busy
  form->filtertypeCombo->setCurrentIndex(3);  // AR1, alpha 0.5
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->alphaSpin->isEnabled());
  EXPECT_FALSE(form->avnSpin->isEnabled());
  EXPECT_EQ(form->numbersGrid->cells(0, 1), mainForm->myfloat(0.5 * 5 + 0.5 * 1, 5, 2));
}

// The default lambda is the one "Lambda:" shows, a tenth of the range
// rounded to three digits: 45.8497719 gives 4.58, not 4.58497719.
TEST_F(SmoothWindow, DefaultLambdaIsTheOneShown) {
  TsmoothForm* form = open({"1", "46.8497719", "3", "12", "7"});
  ASSERT_TRUE(form);
  EXPECT_EQ(form->lambdaEdit->text(), "4.58");
  EXPECT_EQ(form->lambda, 4.58);
  // Values equal within rounding, 0.3 beside 0.1 + 0.2, have the range 0 of
  // equal values, not one of rounding.
  for (const QString other : {"0.3", "0.30000000000000004"}) {
    form = open({"0.3", other, "0.3", other, "0.3"});
    ASSERT_TRUE(form);
    EXPECT_EQ(form->lambdaEdit->text(), "0") << other.toStdString();
    EXPECT_EQ(form->lambda, 0.0);
  }
}

// One value among missing cells has no segment to draw: the line style
// shows it as a dot rather than an empty frame.
TEST_F(SmoothWindow, ALoneValueShowsAsADot) {
  TsmoothForm* form = open({"?", "4.5", "?", "?"});
  ASSERT_TRUE(form && form->grc);
  ASSERT_EQ(form->grc->grobjects.size(), 1u);
  EXPECT_EQ(form->grc->grobjects[0].x1, 2);
  EXPECT_EQ(form->grc->grobjects[0].y1, 4.5);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "Lambda:" is read with either decimal mark whatever the document's
// separator (the one it is written with) and the locale; refusals keep the
// earlier series.
TEST_F(SmoothWindow, DocumentSeparatorAndRefusals) {
  TsmoothForm* form = open({"0.5", "1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5"});
  ASSERT_TRUE(form);
  const struct {
    int decimalsep;
    const char* typed;
    double lambda;
  } cases[] = {{2, "0,25", 0.25}, {2, "0.5", 0.5}, {0, "0,75", 0.75}, {0, "1.25", 1.25}, {1, "1,5", 1.5}};
  for (const auto& c : cases) {
    mainForm->decimalsep = c.decimalsep;
    form->lambdaEdit->setText(QString::fromLatin1(c.typed));
    emit form->lambdaEdit->editingFinished();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << c.typed;
    EXPECT_EQ(form->lambda, c.lambda) << c.typed;
  }
  mainForm->decimalsep = 0;

  filldata(0, "x", {"1", "2"});
  selectdata(0, 0, 2);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSmoothClick")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 3 values must be given"});
  EXPECT_EQ(form->ndata, 8);
}

}  // namespace
}  // namespace vemra
