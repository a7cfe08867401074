/*
 * Shows the about window and checks its caption, its gradual fade-in from zero opacity and the
 * markup of its text.
 */
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <app/aboutUnit.h>
#include <platform/findform.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

using AboutWindow = test::ProgramTest;

TEST_F(AboutWindow, FadesInAndIsFoundAgain) {
  TaboutForm* about = findform<TaboutForm>(mainForm);
  about->execute();
  EXPECT_EQ(about->windowTitle(), "About");
  EXPECT_EQ(about->pictureopacity(), 0.0);
  // qWait keeps processing events while it waits; a plain sleep would block timers and repaints on
  // this thread.
  QTest::qWait(300);
  const double early = about->pictureopacity();
  EXPECT_GT(early, 0.0);
  EXPECT_LT(early, 0.2);
  // Compares addresses: a second lookup must return the same form, not another instance.
  EXPECT_EQ(findform<TaboutForm>(mainForm), about);
  EXPECT_TRUE(abouttext().startsWith(QLatin1String("<b>")));
  EXPECT_TRUE(abouttext().contains(QLatin1String("<i>Please reference as follows:</i>")));
}

}  // namespace
}  // namespace vemra
