// How long the windows of the Univariate and Plot menus take on a large
// column, from the command to the end of the window's computation, and the
// longest the interface thread went without turning its event loop meanwhile
// (what a user feels as a frozen window; measured by a timer that ticks every
// 5 ms, so a pause shorter than that shows as about 5 ms). Run by hand, not
// with the tests:
//
//   QT_QPA_PLATFORM=offscreen build/tests/test_app --gtest_also_run_disabled_tests --gtest_filter='MenuTimings.*'
//
// VEMRA_TIMING_ROWS sets the number of rows (default 100000), VEMRA_TIMING_MENUS
// the menus (default "Plot,Univariate"), VEMRA_TIMING_ONLY a part of the
// captions to time (default all), VEMRA_TIMING_SKIP captions to leave out;
// lists are separated by commas.
//
// A whole sheet instead: VEMRA_TIMING_COLUMNS numeric columns (default 4)
// and, with VEMRA_TIMING_GROUPS set to a number of groups, a group column
// after them whose rows take the groups in turn; every command then runs
// once on all columns. The sheets of a few thousand rows of the sweeps:
//
//   VEMRA_TIMING_ROWS=3000 VEMRA_TIMING_GROUPS=3 VEMRA_TIMING_MENUS=Plot,Univariate,Multivariate,Model,Diversity,Timeseries,Geometry,Stratigraphy ...
//   VEMRA_TIMING_ROWS=2000 VEMRA_TIMING_COLUMNS=10 VEMRA_TIMING_GROUPS=3 ...

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include <kit/commands.h>
#include <app/menutable.h>
#include <kit/windowkit.h>
#include <sheet/sheetlayout.h>

#include "../support/everycommand.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

class MenuTimings : public test::ProgramTest {
 protected:
  // Columns of normal deviates, and a group column of `groups` groups after
  // them when groups > 0.
  void fillcolumns(int rows, int columns, int groups) {
    Tgrid* g = sheet1();
    g->setrowcount(std::max(g->rowcount(), firstdatarow + rows));
    g->setcolcount(std::max(g->colcount(), firstdatacol + columns + 1));
    std::mt19937_64 engine(1);
    std::normal_distribution<double> normal(10.0, 2.0);
    for (int c = 0; c < columns; ++c) filldata(c, QStringLiteral("v%1").arg(c + 1), {});
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        g->setcell(firstdatacol + c, firstdatarow + r, QString::number(normal(engine), 'g', 8));
    if (groups <= 0) return;
    filldata(columns, QStringLiteral("Group"), {}, QStringLiteral("Group"));
    for (int r = 0; r < rows; ++r)
      g->setcell(firstdatacol + columns, firstdatarow + r, QStringLiteral("g%1").arg(r % groups + 1));
    mainForm->followtypes(1);
  }

  static bool idle() {
    for (const Tbusystate* busy : mainForm->findChildren<Tbusystate*>())
      if (busy->processing()) return false;
    return true;
  }

  struct Ttiming {
    double seconds = 0;  // from the command to its window's idle state
    double pause = 0;    // the longest the event loop did not turn, in seconds
  };
  static Ttiming timed(const char* handler) {
    QElapsedTimer clock, sincetick;
    clock.start();
    sincetick.start();
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sincetick.restart()); });
    ticker.start();
    runcommand(QString::fromLatin1(handler));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor(idle, 3600000));
    longest = std::max(longest, sincetick.elapsed());
    return {static_cast<double>(clock.elapsed()) / 1000.0, static_cast<double>(longest) / 1000.0};
  }

  // Closes the windows the command opened.
  static void closewindows() {
    for (QWidget* w : mainForm->findChildren<QWidget*>())
      if (w->isWindow() && w->isVisible()) w->close();
    QCoreApplication::processEvents();
  }
};

TEST_F(MenuTimings, DISABLED_Windows) {
  const int rows = qEnvironmentVariableIsSet("VEMRA_TIMING_ROWS") ? qEnvironmentVariableIntValue("VEMRA_TIMING_ROWS")
                                                                  : 100000;
  const int maxcolumns =
      qEnvironmentVariableIsSet("VEMRA_TIMING_COLUMNS") ? qEnvironmentVariableIntValue("VEMRA_TIMING_COLUMNS") : 4;
  const int groups = qEnvironmentVariableIntValue("VEMRA_TIMING_GROUPS");
  const QStringList menus =
      qEnvironmentVariable("VEMRA_TIMING_MENUS", QStringLiteral("Plot,Univariate")).split(QLatin1Char(','));
  const QString only = qEnvironmentVariable("VEMRA_TIMING_ONLY");
  const QStringList skipped = qEnvironmentVariable("VEMRA_TIMING_SKIP").split(QLatin1Char(','), Qt::SkipEmptyParts);
  fillcolumns(rows, maxcolumns, groups);
  test::TdecliningDialogs declining;
  Tdialogs* previous = setdialogs(&declining);
  QString menu;
  for (const Tmenuentry& e : menutable()) {
    if (e.level == 0) menu = QString::fromLatin1(e.caption);
    if (!e.handler || !menus.contains(menu)) continue;
    const QString caption = QString::fromLatin1(e.caption);
    if ((!only.isEmpty() && !caption.contains(only)) || skipped.contains(caption)) continue;
    // One column, or more for a window that refuses fewer; first the whole
    // sheet when it has a group column.
    std::vector<int> selections;
    if (groups > 0) selections.push_back(maxcolumns + 1);
    for (int columns = 1; columns <= maxcolumns; ++columns) selections.push_back(columns);
    for (const int columns : selections) {
      selectdata(0, columns - 1, rows);
      const auto before = declining.errors().size();
      const Ttiming timing = timed(e.handler);
      const bool refused = declining.errors().size() > before;
      std::printf("%-50s %d column(s) %9.2f s, longest pause %7.3f s%s\n", e.caption, columns, timing.seconds,
                  timing.pause,
                  refused ? qPrintable(QStringLiteral("  refused: ") + declining.errors().constLast()) : "");
      std::fflush(stdout);
      closewindows();
      if (!refused) break;
    }
  }
  setdialogs(previous);
}

}  // namespace
}  // namespace vemra
