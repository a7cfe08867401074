#pragma once
// Presses "Stop" of a window's busy state from the event loop, which the run
// about to start on the interface thread lets in at its first progress
// report; "Stop" must then be shown.

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <kit/windowkit.h>

namespace vemra::test {

inline void stopsoon(Tbusystate& busy) {
  QTimer::singleShot(0, busy.stopButton, [&busy] {
    EXPECT_TRUE(busy.stopButton->isVisible());
    busy.stopButton->click();
  });
}

}  // namespace vemra::test
