/*
 * Runs the point events command on sheet selections and reads the window's markup text. One good
 * run sets the reference text; the four refused selections after it must each add one error and
 * leave that text and the event count alone. The errors are never cleared, so their order in the
 * final list follows the order of the runs.
 */
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/timeseries/pointeventsUnit.h>
#include <kit/commands.h>
#include <platform/findform.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class PointeventsWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(PointeventsWindow, ShowsBothTestsAndRefusesSelectionsWithoutWaitingTimes) {
  // The times of that first fixture, out of order and with a gap: the results must not depend on
  // the order of the cells. Six values remain, and the mean waiting time is (12 - 1) / 5 = 2.2.
  filldata(0, "t", {"12", "1", "?", "4", "2", "8", "7"});
  selectdata(0, 0, 7);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPointeventsClick")));
  ASSERT_TRUE(test::finishwork(60000));
  auto* form = existingform<TpointeventsForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->N, 6);
  // Kept as the reference for the checks after the refusals.
  const QString text = form->eventsText->markup();
  // U and w of pointevents_test.cpp's first fixture.
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>U</i>:</b><ind x=\"120\">") + mainForm->myfloat(-0.5356869554443541, 5, 2)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Mean waiting time:</b><ind x=\"120\">") + mainForm->myfloat(2.2, 5, 2)));

  filldata(1, "u", {"1", "2"});
  // Columns 0 and 1 together, one too many.
  selectdata(0, 1, 2);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPointeventsClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"One column must be selected"});
  EXPECT_EQ(form->eventsText->markup(), text);

  // One event, or events all at one time, have no waiting time: refused,
  // the earlier results kept.
  filldata(2, "single", {"5"});
  selectdata(2, 2, 1);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPointeventsClick")));
  ASSERT_TRUE(test::finishwork(60000));
  filldata(3, "same", {"5", "5", "?", "5"});
  selectdata(3, 3, 4);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPointeventsClick")));
  ASSERT_TRUE(test::finishwork(60000));
  // 0.3 beside 0.1 + 0.2: equal within rounding.
  QStringList decimal;
  // The longer decimal reads back as the double 0.1 + 0.2, just above 0.3, so a plain comparison
  // would find two different times.
  for (int i = 1; i <= 13; ++i) decimal << (i % 2 == 1 ? "0.3" : "0.30000000000000004");
  filldata(4, "decimal", decimal);
  selectdata(4, 4, 13);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPointeventsClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"One column must be selected", "At least 2 event times required",
                                                 "The event times must not all be equal",
                                                 "The event times must not all be equal"}));
  // Identical markup also shows that no refused run replaced the Monte Carlo values with new
  // draws.
  EXPECT_EQ(form->eventsText->markup(), text);
  EXPECT_EQ(form->N, 6);
}

}  // namespace
}  // namespace vemra
