#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/seqslotUnit.h>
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

class SeqslotWindow : public test::ProgramTest {
 protected:
  // Core A (four samples) and core B (three) of seqslot_test.cpp, with the
  // constraint rows given (code, i, j) as group "C".
  void fillcores(const QStringList& codes = {}, const QStringList& is = {}, const QStringList& js = {}) {
    QStringList groups{"A", "A", "A", "A", "B", "B", "B"}, x{"1", "2", "4", "6", "1.5", "3", "5.5"},
        y{"2", "3", "4", "5", "2.2", "3.5", "5"}, z(7, QString());
    for (int k = 0; k < codes.size(); ++k) {
      groups << QStringLiteral("C");
      x << codes[k];
      y << is[k];
      z << js[k];
    }
    filldata(0, QStringLiteral("Core"), groups, QStringLiteral("Group"));
    filldata(1, QStringLiteral("x"), x);
    filldata(2, QStringLiteral("y"), y);
    filldata(3, QStringLiteral("j"), z);
    selectdata(0, 3, static_cast<int>(groups.size()));
  }
  TseqslotForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemSeqslotClick")) && test::finishwork(60000));
    return existingform<TseqslotForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(SeqslotWindow, SlotsTwoCores) {
  fillcores();
  TseqslotForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Sequence slotting");
  EXPECT_EQ(form->corrCombo->count(), 14);
  EXPECT_EQ(form->Ncols, 2);  // the constraint column j holds nothing in the cores' rows
  EXPECT_EQ(form->CPLLabel->text(), "6.02076");
  EXPECT_EQ(form->deltaLabel->text(), "0.116323");
  // a1 b1 a2 b2 a3 b3 a4 by their row names (the sheet rows 1 to 7).
  EXPECT_EQ(gridtotext(*form->seqGrid), "A\tB\r\n1\t\r\n\t5\r\n2\t\r\n\t6\r\n3\t\r\n\t7\r\n4\t\r\n");
  form->corrCombo->setCurrentIndex(2);  // Manhattan recomputes
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(form->CPLLabel->text(), "6.02076");
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"seqslot.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The slotting runs on the window's task: an index chosen while the run of a
// new selection goes on is the one the window ends showing.
TEST_F(SeqslotWindow, AnIndexChosenDuringARunIsShown) {
  fillcores();
  TseqslotForm* form = open();
  ASSERT_TRUE(form);
  form->corrCombo->setCurrentIndex(2);
  ASSERT_TRUE(test::finishwork(60000));
  const QString manhattan = form->CPLLabel->text();
  ASSERT_NE(manhattan, "6.02076");
  form->corrCombo->setCurrentIndex(0);
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_EQ(form->CPLLabel->text(), "6.02076");
  {
    test::Theldruns held;
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSeqslotClick")));
    ASSERT_TRUE(form->busy->processing());
    form->corrCombo->setCurrentIndex(2);
  }
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->CPLLabel->text(), manhattan);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// One warning for the disregarded rows; inconsistent constraints keep the
// window's results.
TEST_F(SeqslotWindow, ConstraintMessages) {
  fillcores({"13", "3"}, {"1", "9"}, {"1", "1"});
  TseqslotForm* form = open();
  ASSERT_EQ(scope.dialogs.texts(QStringLiteral("warning")).size(), 1u);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning"))[0],
            "Invalid constraint code 13 disregarded\nConstraint row 2 out of range, disregarded");
  const QString length = form->CPLLabel->text();
  fillcores({"7", "8"}, {"0", "0"}, {"0", "0"});
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Specified constraints are inconsistent"});
  EXPECT_EQ(form->CPLLabel->text(), length);
  selectdata(0, 2, 5);
  open();
  EXPECT_EQ(scope.dialogs.errors().last(), "At least 6 rows required");
}

// A disregarded constraint row and a tie of the tracer (all samples alike:
// every merge is as short as any other) are said in one box, after the grid.
TEST_F(SeqslotWindow, DisregardedRowsAndTracerWarningInOneBox) {
  filldata(0, QStringLiteral("Core"), {"A", "A", "A", "B", "B", "B", "C"}, QStringLiteral("Group"));
  filldata(1, QStringLiteral("x"), {"1", "1", "1", "1", "1", "1", "13"});
  filldata(2, QStringLiteral("y"), {"2", "2", "2", "2", "2", "2", "1"});
  selectdata(0, 2, 7);
  ASSERT_TRUE(open());
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")),
            QStringList{"Invalid constraint code 13 disregarded\nPossible multiple solutions"});
}

// Counts of 1 and 1E16 in one core: the tracer meets a tie. Its residuals
// are rounding of path lengths near 1E16, as those of lengths near 1 are,
// and its tolerances are taken where the values are near 1: no round-off is
// reported (with a tolerance of 0.0001 in the data's unit a residual of one
// unit in the last digit of 3E16 was).
TEST_F(SeqslotWindow, TracerReportsATieButNotTheRoundingOfLargeValues) {
  filldata(1, QStringLiteral("x"), {"1E16", "3E16", "1", "1", "1E16", "1", "3E16"});
  filldata(0, QStringLiteral("Core"), {"A", "A", "A", "A", "B", "B", "B"}, QStringLiteral("Group"));
  filldata(2, QStringLiteral("y"), {"2", "3", "4", "5", "2.2", "3.5", "5"});
  selectdata(0, 2, 7);
  ASSERT_TRUE(open());
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")), QStringList{"Possible multiple solutions"});
}

}  // namespace
}  // namespace vemra
