#pragma once
// What one run of a command left on the screen, kept to compare with another
// run: its message boxes and questions, and each window with its tables and
// graphs.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "shownresults.h"

namespace vemra::test {

struct Tshownwindow {
  QString name;   // its class, its order among the windows of the class, and whether pressed
  QString title;  // its caption
  std::vector<Tshowntable> tables;
  std::vector<Tdrawngraph> graphs;
  bool pressed = false;  // looked at once its compute buttons were pressed
};

struct Tshownrun {
  QStringList boxes;  // "kind: text", in order
  std::vector<Tshownwindow> windows;
  // The window of that name, or nullptr.
  const Tshownwindow* find(const QString& name) const;
};

// The windows on the screen now (shownwindows), read with their tables and
// graphs; pressed: once their compute buttons were pressed (the names then
// end in " pressed").
std::vector<Tshownwindow> viewshownwindows(bool pressed = false);

// The tables of a window by their place, a place that shows twice numbered
// ("grid #2").
using Tplacedtables = std::vector<std::pair<QString, const Tshowntable*>>;
Tplacedtables tablesbyplace(const Tshownwindow& window);

}  // namespace vemra::test
