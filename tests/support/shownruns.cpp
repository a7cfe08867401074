/*
 * Turns the windows on the screen into named records that can be looked up by name, numbering
 * those that would share one.
 */
#include "shownruns.h"

#include <QWidget>

#include <map>

namespace vemra::test {

const Tshownwindow* Tshownrun::find(const QString& name) const {
  for (const Tshownwindow& w : windows)
    if (w.name == name) return &w;
  return nullptr;
}

std::vector<Tshownwindow> viewshownwindows(bool pressed) {
  std::vector<Tshownwindow> windows;
  std::map<QString, int> seen;
  for (QWidget* window : shownwindows()) {
    const QString classname = QString::fromLatin1(window->metaObject()->className());
    // Numbers start at 0 for each class, in the order of shownwindows: two windows of class X
    // become "X#0" and "X#1".
    windows.push_back({classname + QStringLiteral("#%1").arg(seen[classname]++) +
                           (pressed ? QStringLiteral(" pressed") : QString()),
                       window->windowTitle(), showntables(window), showngraphs(window), pressed});
  }
  return windows;
}

// The result points into window.tables, so it is valid only while the window record lives
// unchanged.
Tplacedtables tablesbyplace(const Tshownwindow& window) {
  Tplacedtables tables;
  std::map<QString, int> seen;
  for (const Tshowntable& t : window.tables) {
    const int n = ++seen[t.where];
    tables.emplace_back(n == 1 ? t.where : t.where + QStringLiteral(" #%1").arg(n), &t);
  }
  return tables;
}

}  // namespace vemra::test
