#pragma once
// The options of a window looked at during a run that is held in the run
// pool's queue: those the user could still change while the run goes on.

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "heldruns.h"
#include "shownresults.h"

namespace vemra::test {

// Presses `start` with the run pool held, and returns the controls of `read`
// that are enabled while the run waits; `meanwhile` then runs (a change made
// during the run), and the run is let go and waited for.
inline QList<QWidget*> usableduringrun(QAbstractButton* start, const QList<QWidget*>& read,
                                       const std::function<void()>& meanwhile = {}) {
  QList<QWidget*> usable;
  {
    Theldruns held;
    start->click();
    for (QWidget* control : read)
      if (control->isEnabled()) usable << control;
    if (meanwhile) meanwhile();
  }
  EXPECT_TRUE(finishwork(60000));
  return usable;
}

}  // namespace vemra::test
