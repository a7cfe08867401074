#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/normalityUnit.h>
#include <kit/commands.h>
#include <kit/persona.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class NormalityWindow : public test::ProgramTest {
 protected:
  // The command, and the window once its tests are in.
  TnormalityForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNormalityClick")));
    TnormalityForm* form = existingform<TnormalityForm>(mainForm);
    if (form) finish(form);
    return form;
  }
  static void finish(TnormalityForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  QString note(TnormalityForm* form) { return form->persona->oltraHTMLText->markup(); }

  test::TdialogScope scope;
};

// Shapiro-Wilk (R shapiro.test): W 0.716720149065, p 0.000377294484531 for
// the skewed column.
TEST_F(NormalityWindow, TableColoursAndNote) {
  filldata(0, QStringLiteral("skewed"), {"2.3", "3.1", "2.8", "4.5", "3.9", "2.2", "5.8", "3.3", "2.9", "3.0", "4.1",
                                         "9.7", "3.6", "2.7", "3.4"});
  filldata(1, QStringLiteral("flat"), {"4", "4", "4"});
  selectdata(0, 1, 15);
  TnormalityForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Tests for normal distribution");
  const Tgrid& g = *form->normGrid;
  EXPECT_EQ(g.rowcount(), 13);
  EXPECT_EQ(g.colcount(), 3);
  const QStringList labels{"",           "N",           "Shapiro-Wilk W", "  p(normal)",      "Anderson-Darling A",
                           "  p(normal)", "  p(Monte Carlo)", "Lilliefors L", "  p(normal)", "  p(Monte Carlo)",
                           "Jarque-Bera JB", "  p(normal)", "  p(Monte Carlo)"};
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(g.cells(0, r), labels[r]);
  EXPECT_EQ(g.cells(1, 0), "skewed");
  EXPECT_EQ(g.cells(1, 1), "15");
  EXPECT_EQ(g.cells(1, 2), "0.7167");
  EXPECT_EQ(g.cells(1, 3), "0.0003773");
  for (int r : {3, 5, 6, 8, 9, 11, 12}) EXPECT_EQ(g.cellcolor(1, r), significantcolor) << r;
  EXPECT_EQ(g.cellcolor(1, 2), plaincolor);
  // The constant column shows its name only.
  EXPECT_EQ(g.cells(2, 0), "flat");
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(g.cells(2, r), "");
  EXPECT_TRUE(note(form).endsWith(
      "For the first sample, you can report this as e.g. \"The distribution is significantly non-normal "
      "(Shapiro-Wilk test, <i>W</i> = 0.717, <i>p</i> = 0.000377)\""));

  // No Monte Carlo samples: the simulated p values read "N/A".
  form->permNumber->setValue(1);
  form->computeButton->click();
  finish(form);
  for (int r : {6, 9, 12}) {
    EXPECT_EQ(g.cells(1, r), "N/A");
    EXPECT_EQ(g.cellcolor(1, r), plaincolor);
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// One column split by its groups; the first group's test is reported; a
// refused selection keeps the table.
TEST_F(NormalityWindow, GroupsAndRefusal) {
  filldata(0, QStringLiteral("x"), {"1.2", "5", "1.9", "6", "2.4", "7.5", "2.6", "6.1", "3.1", "5.5"});
  filldata(1, QStringLiteral("g"), {"A", "B", "A", "B", "A", "B", "A", "B", "A", "B"}, QStringLiteral("Group"));
  selectdata(0, 1, 10);
  TnormalityForm* form = run();
  const Tgrid& g = *form->normGrid;
  EXPECT_EQ(g.cells(1, 0), "A");
  EXPECT_EQ(g.cells(2, 0), "B");
  EXPECT_EQ(g.cells(1, 1), "5");
  EXPECT_TRUE(note(form).contains("For the first sample, you can report this as e.g. \"The distribution is not "
                                  "significantly different from normal"));
  const QString table = gridtotext(g);
  selectdata(1, 1, 10);  // the group column alone
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNormalityClick")));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data columns selected"});
  EXPECT_EQ(gridtotext(g), table);
  selectdata(0, 0, 10);  // one column without its groups
  form = run();
  EXPECT_EQ(g.colcount(), 2);
  EXPECT_TRUE(note(form).contains("Shapiro-Wilk. You can report this as e.g. \""));
}

// The tests run in the background: Stop during the Monte Carlo samples of a
// new selection keeps the table, the note and the selection shown, and the
// window computes again and closes.
TEST_F(NormalityWindow, StopKeepsTheEarlierTable) {
  filldata(0, QStringLiteral("x"), {"1.2", "5", "1.9", "6", "2.4", "7.5", "2.6", "6.1", "3.1", "5.5"});
  selectdata(0, 0, 10);
  TnormalityForm* form = run();
  const QString table = gridtotext(*form->normGrid), shownnote = note(form);
  const Tcolumns* held = form->columns.get();
  fillgenerated(1, QStringLiteral("many"), 20000, [](int i) { return std::sin(i * 0.7) + i % 13; });
  selectdata(1, 1, 20000);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemNormalityClick")));
  EXPECT_TRUE(form->busy->processing());
  EXPECT_EQ(form->busy->progressbar->maximum(), 100);
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(gridtotext(*form->normGrid), table);
  EXPECT_EQ(note(form), shownnote);
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  form->computeButton->click();
  finish(form);
  EXPECT_EQ(form->normGrid->cells(1, 1), "10");
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
