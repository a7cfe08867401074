#pragma once
// The result text of the contingency table window.

#include <QChar>
#include <QString>

#include <cstdint>

#include "contingency.h"

namespace vemra {

// What the result text shows.
struct Tcontingencytextinput {
  std::int32_t m = 0, n = 0;
  bool expected = false;  // sample against expected: no Monte Carlo, Fisher, V or C
  Tcntab chi;
  double montecarlop = -1;  // -1: "NA"
  Tcontingencyfisher fisher;
};
QString contingencytext(const Tcontingencytextinput& in, QChar decimalseparator);

}  // namespace vemra
