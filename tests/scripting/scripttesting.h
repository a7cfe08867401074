#pragma once
// The program started with its script windows: a script typed into the
// editor and run, then its output and errors read back.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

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
  // Runs action once the output text, empty before, shows the next run's
  // first line, from the event loop that the run lets in as it goes: "Stop"
  // pressed there meets the run past that line, however long the machine
  // took to get there.
  void oncewritten(std::function<void()> action) {
    auto* poll = new QTimer(scriptForm);
    QObject::connect(poll, &QTimer::timeout, scriptForm, [poll, action = std::move(action)] {
      if (scriptoutputForm->text().isEmpty()) return;
      poll->stop();
      poll->deleteLater();
      action();
    });
    poll->start(10);
  }
  grcontext& graph() const { return scriptoutputForm->graph(); }
  TdialogScope scope;
};

}  // namespace vemra::test
