#pragma once
// Presses "Stop" of a window whose run has begun on its background task, as
// a user does while the window shows it busy, and waits for the run's end.

#include <QPushButton>
#include <gtest/gtest.h>

#include <kit/windowkit.h>

#include "shownresults.h"

namespace vemra::test {

inline void stoprunning(Tbusystate& busy) {
  EXPECT_TRUE(busy.processing());
  EXPECT_TRUE(busy.stopButton->isVisible());
  busy.stopButton->click();
  EXPECT_TRUE(finishwork(20000));
}

}  // namespace vemra::test
