#pragma once
// The program fixture of the curve-fit window tests: run a menu command and
// find its window.

#include <QCoreApplication>
#include <QEvent>

#include <app/commands.h>
#include <platform/findform.h>

#include "../../support/programfixture.h"

namespace vemra::test {

class CurveFitWindowTest : public ProgramTest {
 protected:
  template <class T>
  T* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return existingform<T>(mainForm);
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
