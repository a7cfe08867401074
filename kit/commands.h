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

// Binds a handler name to its command; an empty command removes the binding.
void registercommand(const QString& handler, Tcommand command);

// Binds a handler name to opening a window: the window of class T owned by the
// main window is found or created, brought to the front, and executed.
template <class T>
void registerwindow(const QString& handler) {
  registercommand(handler, [] { findform<T>(mainwindow())->execute(); });
}

bool hascommand(const QString& handler);

// Runs the command bound to a handler name, as a menu click does; false when
// none is bound. An exception that escapes the command is reported in an
// error box and goes no further.
bool runcommand(const QString& handler);

// Runs the command whose script name equals the name with its letters a to z
// in upper case (no other change, no trimming); false when no script name is
// equal or its command is not bound.
bool runscriptcommand(const QString& name);
// Gives a handler name the name a script runs it by; the first handler given
// a script name keeps it.
void registerscriptname(const QString& scriptname, const QString& handler);

}  // namespace vemra
