#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/timeseries/firfilterUnit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class FirFilterWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(FirFilterWindow, DesignsAppliesAndKeepsStateOnRefusal) {
  filldata(0, "level", {"1", "3", "?", "7", "4", "4", "6", "8", "7", "9"});
  selectdata(0, 0, 10);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemFilterClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TfilterForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "FIR filter");
  EXPECT_EQ(form->vec[3], 5.0);  // the gap on the line between its neighbours
  EXPECT_EQ(form->tapsSpin->value(), 67);
  EXPECT_EQ(form->toSpin->value(), 0.1);
  EXPECT_EQ(form->transSpin->value(), 0.02);
  Tgrid& g = *form->responseGrid;
  EXPECT_EQ(g.rowcount(), 2049);
  EXPECT_EQ(g.cells(1, 0), "Gain");

  // "Bandpass" moves "From" up to transition + 0.002, written to its box.
  form->filtertypeCombo->setCurrentIndex(2);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NEAR(form->fromSpin->value(), 0.022, 1e-12);
  EXPECT_NEAR(form->startfreq, 0.022, 1e-12);

  // A new design does not refilter what "Filtered data" shows.
  form->plotCombo->setCurrentIndex(3);
  EXPECT_EQ(g.rowcount(), 11);
  EXPECT_EQ(g.cells(1, 4), mainForm->myfloat(7, 5, 2));
  form->tapsSpin->setValue(5);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(g.cells(1, 4), mainForm->myfloat(7, 5, 2));
  form->applyButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const TarrayD want = firapply(form->vec, 10, form->design.h);
  EXPECT_EQ(g.cells(1, 4), mainForm->myfloat(want[4], 5, 2));
  EXPECT_EQ(form->frame.grc->ylabeltext, "level");

  // A design stopped at the iteration limit (an even-length highpass) is
  // reported when it is made, and applied after the warning again.
  const QString notoptimal = QStringLiteral("The filter does not seem optimal - another order suggested");
  form->filtertypeCombo->setCurrentIndex(1);
  ASSERT_TRUE(test::finishwork(60000));
  form->fromSpin->setValue(0.2);
  ASSERT_TRUE(test::finishwork(60000));
  form->transSpin->setValue(0.04);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(scope.dialogs.texts(QStringLiteral("warning")).isEmpty());
  form->tapsSpin->setValue(20);
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_EQ(form->design.warnings, QStringList{notoptimal});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")), QStringList{notoptimal});
  form->applyButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")), (QStringList{notoptimal, notoptimal}));
  EXPECT_EQ(g.cells(1, 4), mainForm->myfloat(firapply(form->vec, 10, form->design.h)[4], 5, 2));
  const QString filtered = g.cells(1, 4);

  filldata(1, "short", {"1", "2"});
  selectdata(1, 1, 2);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemFilterClick")));
  selectdata(0, 1, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemFilterClick")));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least 3 values must be given", "One column must be selected"}));
  EXPECT_EQ(form->ndata, 10);
  EXPECT_EQ(form->tapn, 20);
  EXPECT_EQ(g.cells(1, 4), filtered);
}

// An order set while the first design runs is designed after it; the plot
// shows the taps of the design in hand meanwhile.
TEST_F(FirFilterWindow, OrderSetDuringADesignIsDesignedAfterIt) {
  filldata(0, "level", {"1", "3", "2", "7", "4", "4", "6", "8"});
  selectdata(0, 0, 8);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemFilterClick")));
  auto* form = existingform<TfilterForm>(mainForm);
  ASSERT_TRUE(form);
  form->tapsSpin->setValue(15);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->tapn, 15);
  EXPECT_EQ(form->design.h.size(), 15u);
  form->plotCombo->setCurrentIndex(2);  // "Impulse response"
  EXPECT_EQ(form->responseGrid->rowcount(), 16);
  EXPECT_TRUE(form->applyButton->isEnabled());
}

}  // namespace
}  // namespace vemra
