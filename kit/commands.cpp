/*
 * Two tables drive the commands: one maps a handler name to its command and the function finding
 * its window, the other maps a script name to a handler name. A script's call goes through
 * scripthandler to a handler name and then, like any other, through runcommand.
 */
#include "commands.h"

#include <QHash>

#include <exception>

#include <platform/dialogs.h>

#include "document.h"
#include "windowkit.h"

namespace vemra {

namespace {
struct Tregistered {
  Tcommand command;
  Tcommandwindow window;
};

QHash<QString, Tregistered>& registry() {
  static QHash<QString, Tregistered> commands;
  return commands;
}

QHash<QString, QString>& handlerbyscriptname() {
  static QHash<QString, QString> handlers;
  return handlers;
}

QString asciiupper(QString s) {
  for (QChar& c : s)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
  return s;
}
}  // namespace

bool raiseifbusy(QWidget* window) {
  bool busy = false;
  // Direct children only, so the busy state of a window owned by this one does not count. The call
  // stands left of || so that each state is asked even after one was busy.
  for (Tbusystate* state : window->findChildren<Tbusystate*>(Qt::FindDirectChildrenOnly))
    busy = state->raiseifbusy() || busy;
  return busy;
}

void registercommand(const QString& handler, Tcommand command, Tcommandwindow window) {
  if (command)
    registry().insert(handler, {std::move(command), std::move(window)});
  else
    registry().remove(handler);
}

bool hascommand(const QString& handler) { return registry().contains(handler); }

QWidget* commandwindow(const QString& handler) {
  const Tcommandwindow window = registry().value(handler).window;
  return window ? window() : nullptr;
}

bool runcommand(const QString& handler) {
  // A copy: the command may rebind its own handler while it runs.
  const Tcommand command = registry().value(handler).command;
  if (!command) return false;
  // A text being typed counts: the command reads and writes what the sheet shows.
  if (Tdocument* open = installeddocument()) open->endcellediting();
  // A command that throws has still been run, so the result stays true; false means only that no
  // command is bound.
  try {
    command();
  } catch (const std::exception& e) {
    dialogs().showerror(failuretext(e));
  }
  return true;
}

QString scripthandler(const QString& name) { return handlerbyscriptname().value(asciiupper(name)); }


// The name is stored as given, while scripthandler looks up the upper-case form, so it must come
// with its letters a to z in upper case.
void registerscriptname(const QString& scriptname, const QString& handler) {
  if (!handlerbyscriptname().contains(scriptname)) handlerbyscriptname().insert(scriptname, handler);
}

}  // namespace vemra
