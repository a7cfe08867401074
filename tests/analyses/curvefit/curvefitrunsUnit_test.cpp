/*
 * Takes five curve-fit windows through the same steps, with a table giving each one's menu
 * command, a way to find its window and the control that starts its long run. The tables are read
 * as text before the run and again after it is stopped, and the two lists must match. Since the
 * comparison uses only shown cells, one loop serves windows with quite different result types.
 */
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <analyses/curvefit/changepointUnit.h>
#include <analyses/curvefit/deboorUnit.h>
#include <analyses/curvefit/loessUnit.h>
#include <analyses/curvefit/nonlinearUnit.h>
#include <analyses/curvefit/polynomialUnit.h>
#include <kit/windowkit.h>

#include "../../support/shownresults.h"
#include "../../support/stoprunning.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class CurveFitRuns : public test::CurveFitWindowTest {
 protected:
  // Twelve pairs of a wavy rise.
  void filltwelve() {
    QStringList x, y;
    for (int i = 1; i <= 12; ++i) {
      x << QString::number(i);
      y << QString::number(std::sin(i) + i / 3.0, 'g', 10);
    }
    filldata(0, QStringLiteral("x"), x);
    filldata(1, QStringLiteral("y"), y);
  }
  // Every cell of the window's results as a user reads them.
  static QStringList shown(QWidget* window) {
    // Each table's place goes in ahead of its cells, so a table that appears, vanishes or moves
    // changes the list too.
    QStringList cells;
    for (const test::Tshowntable& t : test::showntables(window)) cells << t.where << t.cells;
    return cells;
  }
};

// A bootstrap or sampler started from a window runs on the background task:
// the window is busy and ignores its menu command meanwhile, and Stop leaves
// the results it showed before.
TEST_F(CurveFitRuns, AStartedRunLeavesTheWindowBusyAndStopKeepsItsResults) {
  // The window is looked up by a function because it may not exist until its command has run. Each
  // cast in a start function relies on the lookup in the same row returning that form type.
  const struct {
    const char* command;
    std::function<QWidget*()> window;
    std::function<void(QWidget*)> start;
  } cases[] = {
      {"MenuItemChangepointClick", [this] { return existingform<TchangepointForm>(mainForm); },
       [](QWidget* w) { static_cast<TchangepointForm*>(w)->computeButton->click(); }},
      {"MenuItemdeBoorClick", [this] { return existingform<TdeboorForm>(mainForm); },
       [](QWidget* w) { static_cast<TdeboorForm*>(w)->bootstrapButton->click(); }},
      {"MenuItemLOESSClick", [this] { return existingform<TloessForm>(mainForm); },
       [](QWidget* w) { static_cast<TloessForm*>(w)->bootCheck->setChecked(true); }},
      {"MenuItemPolynomialClick", [this] { return existingform<TpolynomialForm>(mainForm); },
       [](QWidget* w) { static_cast<TpolynomialForm*>(w)->confCheck->setChecked(true); }},
      {"MenuItemNonlinearClick", [this] { return existingform<TnonlinearForm>(mainForm); },
       [](QWidget* w) { static_cast<TnonlinearForm*>(w)->confCheck->setChecked(true); }},
  };
  filltwelve();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    selectdata(0, 1, 12);
    ASSERT_TRUE(runcommand(QString::fromLatin1(c.command)));
    // The command may start work of its own; it has to end first, or the list taken below would
    // hold unfinished results.
    ASSERT_TRUE(test::finishwork(20000));
    QWidget* window = c.window();
    ASSERT_TRUE(window && window->isVisible());
    auto* busy = window->findChild<Tbusystate*>();
    ASSERT_TRUE(busy);
    const QStringList before = shown(window);
    c.start(window);
    EXPECT_TRUE(busy->processing());
    // Six rows instead of twelve: had the busy window taken up this selection, its tables could
    // differ from those read before. The command still returns true, although the window ignores
    // it.
    selectdata(0, 1, 6);
    EXPECT_TRUE(runcommand(QString::fromLatin1(c.command)));
    test::stoprunning(*busy);
    EXPECT_EQ(shown(window), before);
    // The record is not cleared between cases, so a message from an earlier window would fail here
    // as well.
    EXPECT_TRUE(scope.dialogs.shown().empty());
    window->close();
  }
}

}  // namespace
}  // namespace vemra
