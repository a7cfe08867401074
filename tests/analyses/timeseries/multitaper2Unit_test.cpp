#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/timeseries/multitaper2Unit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class MultitaperWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(MultitaperWindow, ComputesTableAndKeepsSeriesOnRefusal) {
  QStringList cells;
  for (int i = 0; i < 1001; ++i) cells << (i == 10 ? QStringLiteral("?") : QString::number(std::sin(0.3 * i) + (i % 7)));
  sheet1()->setrowcount(1010);
  filldata(0, "series", cells);
  selectdata(0, 0, 1001);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  auto* form = existingform<Tmultitaper2Form>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Multitaper spectral analysis");
  ASSERT_EQ(form->vec.size(), 1000u);  // the missing cell closed up
  Tgrid& g = *form->spectrumGrid;
  EXPECT_EQ(g.rowcount(), 513);
  EXPECT_EQ(g.cells(4, 0), "90% sig");
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(2.0 / 1024, 5, 2));
  EXPECT_EQ(g.cells(5, 1), mainForm->myfloat(form->spectrum.conf[3] * form->spectrum.specback[1], 5, 2));
  ASSERT_TRUE(form->frame.grc);
  EXPECT_EQ(form->frame.grc->xlabeltext, "Frequency");
  EXPECT_EQ(form->spectrum.nbnd, 6);

  // Taper and interval changes recompute; bad intervals go on with 1.
  form->taper3Radio->setChecked(true);
  EXPECT_EQ(form->spectrum.nbnd, 4);
  form->intervalEdit->setText(QStringLiteral("2"));
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(1.0 / 1024, 5, 2));
  form->intervalEdit->setText(QStringLiteral("0"));
  form->intervalEdit->setText(QStringLiteral("abc"));
  EXPECT_EQ(g.cells(0, 3), mainForm->myfloat(2.0 / 1024, 5, 2));
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Sample interval must be positive", "Illegal value for sample interval"}));
  scope.dialogs.clear();
  form->intervalEdit->setText(QStringLiteral("1"));

  // Refused selections keep the series; a later option change uses it.
  // Five values have no five tapers.
  filldata(1, "five", {"4", "1", "3", "?", "7", "2"});
  selectdata(1, 1, 6);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  selectdata(0, 1, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultitaperClick")));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"At least six values must be given", "One column must be selected"}));
  form->hiresRadio->setChecked(true);
  EXPECT_EQ(form->vec.size(), 1000u);
  EXPECT_EQ(g.rowcount(), 513);
}

}  // namespace
}  // namespace vemra
