#pragma once
// The program started with its script windows: a script typed into the
// editor and run, then its output and errors read back.

#include <QCoreApplication>
#include <QPlainTextEdit>

#include <platform/codeeditor.h>
#include <scripting/scriptUnit.h>
#include <scripting/scriptengine.h>
#include <scripting/scriptoutputUnit.h>

#include "../support/programfixture.h"

namespace vemra::test {

class ScriptTest : public ProgramTest {
 protected:
  // Types the source into the editor and runs it; the output text after.
  QString run(const QString& source) {
    scriptForm->editor()->setPlainText(source);
    scriptForm->runscript();
    return scriptoutputForm->text();
  }
  QStringList lines() const { return scriptoutputForm->text().split(QLatin1Char('\n')); }
  // The lines a run of the source writes into an emptied text.
  QStringList output(const QString& source) {
    scriptoutputForm->cleartext();
    run(source);
    return lines();
  }
  // The error boxes a run of the source shows.
  QStringList errorsof(const QString& source) {
    scope.dialogs.clear();
    run(source);
    return scope.dialogs.errors();
  }
  grcontext& graph() const { return scriptoutputForm->graph(); }
  TdialogScope scope;
};

}  // namespace vemra::test
