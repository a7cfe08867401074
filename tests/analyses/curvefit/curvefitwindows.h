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
  // The band: the graph's Polygon, if any.
  static const grobject* band(const grcontext& g) {
    for (const grobject& o : g.grobjects)
      if (o.otyp == otype::Polygon) return &o;
    return nullptr;
  }

  TdialogScope scope;
};

}  // namespace vemra::test
