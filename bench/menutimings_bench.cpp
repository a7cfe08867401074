// The longest the interface thread goes without turning its event loop
// (what a user feels as a frozen program) while each command of the main
// menu runs, printed beside the budget of half a second. Each sheet: rows of
// numeric columns of normal deviates and a group column of three groups,
// all selected, put afresh before each command; by default four sheets,
// 3,000 x 10, 30,000 x 10 (many rows), 3,000 x 200 and 100 x 2,000 (wide
// selections), one table each. Each command runs as a user trying it would:
// every question answered No or Cancel (an input query takes what it
// proposes), the compute buttons of its windows pressed once, and its runs
// waited for until they have handed back; then its windows close. A timer
// ticking every 5 ms measures the pauses, so a pause shorter than that shows
// as about 5 ms. On a busy machine the figures are longer than on an idle
// one.
//
//   build-bench/bench/menutimings_bench
//
// VEMRA_TIMING_SHEETS sets the sheets, rows x columns (default
// "3000x10,30000x10,3000x200,100x2000"); VEMRA_TIMING_ROWS, when set, one
// sheet of that many rows x 10 columns in their place. VEMRA_TIMING_ONLY
// takes parts of the captions to time (default all), VEMRA_TIMING_LIMIT the
// seconds a command's runs may take before they are stopped (default 300).
// Lists are separated by commas.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include <app/mainUnit.h>
#include <app/menutable.h>
#include <app/program/startup.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/print.h>
#include <sheet/sheetlayout.h>

#include "../tests/support/everycommand.h"
#include "../tests/support/helprecorder.h"
#include "../tests/support/shownresults.h"
#include "../tests/support/tonerecorder.h"

namespace vemra {
namespace {

constexpr int groups = 3;
constexpr double budgetseconds = 0.5;

int settingof(const char* name, int fallback) {
  return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

struct Tsheetshape {
  int rows = 0;
  int numericcolumns = 0;
};

// The sheets of VEMRA_TIMING_SHEETS ("3000x10,..."), or the one of
// VEMRA_TIMING_ROWS; a shape that does not read is left out.
std::vector<Tsheetshape> sheetshapes() {
  if (qEnvironmentVariableIsSet("VEMRA_TIMING_ROWS")) return {{settingof("VEMRA_TIMING_ROWS", 3000), 10}};
  const QString listed = qEnvironmentVariable("VEMRA_TIMING_SHEETS", QStringLiteral("3000x10,30000x10,3000x200,100x2000"));
  std::vector<Tsheetshape> shapes;
  for (const QString& shape : listed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList sides = shape.trimmed().split(QLatin1Char('x'));
    bool rowsread = false, columnsread = false;
    const Tsheetshape s{sides.value(0).toInt(&rowsread), sides.value(1).toInt(&columnsread)};
    if (sides.size() == 2 && rowsread && columnsread && s.rows > 0 && s.numericcolumns > 0) shapes.push_back(s);
  }
  return shapes;
}

// The sheet of the timings, all of it selected; the same numbers every time.
void putsheet(Tsheetshape shape) {
  const int rows = shape.rows, numericcolumns = shape.numericcolumns;
  Tgrid* g = mainForm->mainGrid;
  g->clearcells(0, 0, g->colcount() - 1, g->rowcount() - 1);
  g->setrowcount(firstdatarow + rows);
  g->setcolcount(std::max(g->colcount(), firstdatacol + numericcolumns + 1));
  std::mt19937_64 engine(1);
  std::normal_distribution<double> normal(10.0, 2.0);
  for (int c = 0; c <= numericcolumns; ++c) {
    const bool group = c == numericcolumns;
    g->setcell(firstdatacol + c, namerow, group ? QStringLiteral("Group") : QStringLiteral("v%1").arg(c + 1));
    g->setcell(firstdatacol + c, typerow, group ? QStringLiteral("Group") : QStringLiteral("-"));
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < numericcolumns; ++c)
      g->setcell(firstdatacol + c, firstdatarow + r, QString::number(normal(engine), 'g', 8));
    g->setcell(firstdatacol + numericcolumns, firstdatarow + r, QStringLiteral("g%1").arg(r % groups + 1));
  }
  mainForm->followtypes(1);
  g->setselection({firstdatacol, firstdatarow, firstdatacol + numericcolumns, firstdatarow + rows - 1});
  mainForm->dirtyflag = false;
}

bool idle() {
  for (const Tbusystate* busy : mainForm->findChildren<Tbusystate*>())
    if (busy->processing()) return false;
  return true;
}

// Lets the event loop run until no window computes, at most `limitms`;
// false when runs had to be stopped.
bool waitforruns(int limitms) {
  QElapsedTimer clock;
  clock.start();
  while (!idle()) {
    if (clock.elapsed() > limitms) {
      for (Tbusystate* busy : mainForm->findChildren<Tbusystate*>()) busy->stop();
      while (!idle()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

struct Ttiming {
  double seconds = 0;  // from the command to the end of its runs
  double pause = 0;    // the longest the event loop did not turn
  bool stopped = false;
};

Ttiming timed(const QString& handler, int limitms) {
  QElapsedTimer clock, sincetick;
  clock.start();
  sincetick.start();
  qint64 longest = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sincetick.restart()); });
  ticker.start();
  runcommand(handler);
  QCoreApplication::processEvents();
  bool finished = waitforruns(limitms);
  test::presscompute(limitms);
  finished = waitforruns(limitms) && finished;
  longest = std::max(longest, sincetick.elapsed());
  return {static_cast<double>(clock.elapsed()) / 1000.0, static_cast<double>(longest) / 1000.0, !finished};
}

void closewindows() {
  for (QWidget* w : test::shownwindows()) {
    const QPointer<QWidget> window(w);
    if (window) window->close();
  }
  QCoreApplication::processEvents();
}

// The first error box shown since `from` things were shown, or nothing.
QString firsterror(const test::TscriptedDialogs& dialogs, std::size_t from) {
  const std::vector<test::Tshown> shown = dialogs.shown();
  for (std::size_t i = from; i < shown.size(); ++i)
    if (shown[i].kind == QLatin1String("error")) return shown[i].text.simplified();
  return {};
}

bool chosen(const QString& caption, const QStringList& only) {
  return only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString& part) {
           return caption.contains(part, Qt::CaseInsensitive);
         });
}

// One table: every chosen command on one sheet.
void timeeverycommand(Tsheetshape shape, const QStringList& only, int limitms, test::TproposingDialogs& proposing) {
  std::printf("Longest interface pause per command, %d rows x %d columns and a group column (budget %.1f s)\n",
              shape.rows, shape.numericcolumns, budgetseconds);
  std::printf("%-52s %10s %14s\n", "command", "run (s)", "longest pause");
  int over = 0;
  for (const test::Tmenucommand& command : test::boundcommands()) {
    if (!chosen(command.caption, only)) continue;
    putsheet(shape);
    const auto shownbefore = proposing.shown().size();
    const Ttiming timing = timed(command.handler, limitms);
    const QString refusal = firsterror(proposing, shownbefore);
    const bool overbudget = timing.pause > budgetseconds;
    over += overbudget ? 1 : 0;
    std::printf("%-52s %10.2f %12.3f s%s%s%s\n", qPrintable(command.caption), timing.seconds, timing.pause,
                overbudget ? "  OVER" : "", timing.stopped ? "  (stopped at the limit)" : "",
                refusal.isEmpty() ? "" : qPrintable(QStringLiteral("  box: ") + refusal.left(60)));
    std::fflush(stdout);
    closewindows();
  }
  std::printf("%d command(s) over the budget\n\n", over);
}

void timeeverysheet() {
  const int limitms = settingof("VEMRA_TIMING_LIMIT", 300) * 1000;
  const QStringList only = qEnvironmentVariable("VEMRA_TIMING_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
  test::TproposingDialogs proposing;
  Tdialogs* previous = setdialogs(&proposing);
  for (const Tsheetshape shape : sheetshapes()) timeeverycommand(shape, only, limitms, proposing);
  setdialogs(previous);
}

}  // namespace
}  // namespace vemra

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  vemra::test::installhelprecorder();
  vemra::test::installtonerecorder();
  vemra::setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-bench-print.pdf")));
  vemra::startprogram({});
  vemra::timeeverysheet();
  vemra::endprogram();
  return 0;
}
