/*
 * Runs the program from its first window to the final clean-up. runprogram creates the
 * QApplication before any widget, installs the help windows and tone player, then lets
 * startprogram fill the global form pointers, which endprogram deletes in reverse order of
 * creation. Closing the main window ends the event loop.
 */
#include "startup.h"

#include <QApplication>

#include <analyses/stratigraphy/stratchartUnit.h>
#include <kit/helpUnit.h>
#include <app/importsettingsUnit.h>
#include <app/mainUnit.h>
#include <kit/windowminimum.h>
#include <graph/basketUnit.h>
#include <platform/dialogs.h>
#include <platform/findform.h>
#include <platform/tone.h>
#include <plots/basketmergeUnit.h>
#include <scripting/scriptUnit.h>
#include <scripting/scriptoutputUnit.h>

#include "programcommands.h"

namespace vemra {

void startprogram(const QStringList& arguments) {
  keepwindowminimums();
  registerprogramcommands();
  mainForm = new TmainForm(arguments);
  importsettingsForm = new TimportsettingsForm();
  basketForm = new TbasketForm();
  basketForm->showmerged = [](int index) { findform<TbasketmergeForm>(basketForm)->execute(index); };
  stratchartForm = new TstratchartForm();
  if (!arguments.isEmpty()) mainForm->openfile(arguments[0]);
  scriptForm = new TscriptForm();
  scriptoutputForm = new TscriptoutputForm();
}

void endprogram() {
  delete scriptoutputForm;
  scriptoutputForm = nullptr;
  delete scriptForm;
  scriptForm = nullptr;
  delete stratchartForm;
  stratchartForm = nullptr;
  delete basketForm;
  basketForm = nullptr;
  delete importsettingsForm;
  importsettingsForm = nullptr;
  delete mainForm;
  mainForm = nullptr;
}

int runprogram(int& argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VEMRA"));
  installhelpwindows();
  settoneplayer(soundtoneplayer());
  startprogram(QApplication::arguments().mid(1));
  mainForm->show();
  // Other windows may still be open when the main window closes, so its destruction ends the loop,
  // not the last close.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(mainForm, &QObject::destroyed, &app, &QApplication::quit);
  mainForm->setAttribute(Qt::WA_DeleteOnClose);
  const int result = QApplication::exec();
  // Closing has already deleted the main window; clearing the pointer makes the delete in
  // endprogram a no-op instead of a second deletion.
  mainForm = nullptr;
  endprogram();
  settoneplayer({});  // its sound thread ends here, not among the static destructors
  return result;
}

}  // namespace vemra
