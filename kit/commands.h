#pragma once
// The command registry: every main-menu handler name is bound to the function
// that runs its command. The menu, the script language and the tests run
// commands by handler name or by script name; a menu entry whose handler has
// no command is shown disabled. Subsystems bind their commands with one line:
//
//   registerwindow<TpcaForm>("MenuItemPCAClick");
//   registercommand("MenuItemLogtransClick", [] { ... });

#include <QString>

#include <functional>

#include <platform/findform.h>

#include "document.h"

namespace vemra {

using Tcommand = std::function<void()>;
// The open window that a command runs in, or nullptr.
using Tcommandwindow = std::function<QWidget*()>;

// Binds a handler name to its command and, for a command that runs in a
// window, to the way to that window; an empty command removes the binding.
void registercommand(const QString& handler, Tcommand command, Tcommandwindow window = {});

// For a command that reaches its window while the window's run goes on: true,
// with the window brought to the front, when the window is busy. Every
// window's command gives this one answer.
bool raiseifbusy(QWidget* window);

// Binds a handler name to opening a window: the window of class T owned by the
// main window is found or created, brought to the front, and executed; a
// busy window is only brought to the front (raiseifbusy).
template <class T>
void registerwindow(const QString& handler) {
  registercommand(
      handler,
      [] {
        T* form = findform<T>(mainwindow());
        if (!raiseifbusy(form)) form->execute();
      },
      []() -> QWidget* { return lastform<T>(mainwindow()); });
}

bool hascommand(const QString& handler);
// The open window that the handler's command runs in; nullptr when that
// window is not open or the command runs in none.
QWidget* commandwindow(const QString& handler);

// Runs the command bound to a handler name, as a menu click does; false when
// none is bound. An exception that escapes the command is reported in an
// error box and goes no further.
bool runcommand(const QString& handler);

// The handler whose script name equals the name with its letters a to z in
// upper case (no other change, no trimming); empty when no script name is
// equal.
QString scripthandler(const QString& name);
// Gives a handler name the name a script runs it by; the first handler given
// a script name keeps it.
void registerscriptname(const QString& scriptname, const QString& handler);

}  // namespace vemra
