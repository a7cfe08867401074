#pragma once
// The program fixture of the curve-fit window tests: run a menu command, let
// the window's work end, and find its window.

#include <QCoreApplication>
#include <QEvent>

#include <kit/commands.h>
#include <platform/findform.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra::test {

class CurveFitWindowTest : public ProgramTest {
 protected:
  template <class T>
  T* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    EXPECT_TRUE(finishwork(20000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return existingform<T>(mainForm);
  }
  // Selects columns left..right over `rows` rows and runs the menu command:
  // the open window stays and exactly one error, `message`, is shown.
  template <class T>
  void expectrefused(const char* handler, T* form, int left, int right, int rows, const char* message) {
    const qsizetype before = scope.dialogs.errors().size();
    selectdata(left, right, rows);
    EXPECT_EQ(run<T>(handler), form);
    EXPECT_EQ(scope.dialogs.errors().size(), before + 1);
    EXPECT_EQ(scope.dialogs.errors().last(), message);
  }
  // `rows` values 0.3 and 0.30000000000000004 (0.1 + 0.2) in turn: equal
  // within rounding, a column without spread as one of 0.5 throughout is.
  static QStringList roundingcolumn(int rows) {
    QStringList v;
    for (int i = 0; i < rows; ++i) v << QString::fromLatin1(i % 2 ? "0.30000000000000004" : "0.3");
    return v;
  }
  // x of one value, exactly (0.5) or within rounding (roundingcolumn),
  // beside a varying y over `rows` rows: each first run is refused with
  // "All x values are identical" and shows no window.
  template <class T>
  void expectxwithoutspreadrefused(const char* handler, int rows) {
    QStringList y;
    for (int i = 0; i < rows; ++i) y << QString::number(1 + i * (i % 3));
    for (const QStringList& x : {QStringList(rows, QStringLiteral("0.5")), roundingcolumn(rows)}) {
      SCOPED_TRACE(x[1].toStdString());
      const qsizetype before = scope.dialogs.errors().size();
      filldata(0, QStringLiteral("x"), x);
      filldata(1, QStringLiteral("y"), y);
      selectdata(0, 1, rows);
      const T* form = run<T>(handler);
      EXPECT_FALSE(form && form->isVisible());
      EXPECT_EQ(scope.dialogs.errors().mid(before), QStringList{"All x values are identical"});
    }
  }
  // The band: the graph's Polygon, if any.
  static const grobject* band(const grcontext& g) {
    for (const grobject& o : g.grobjects)
      if (o.otyp == otype::Polygon) return &o;
    return nullptr;
  }

  TdialogScope scope;
};

}  // namespace vemra::test
