#pragma once
// Sheet cells of one value for the window tests: four 5s, and 0.3 beside
// 0.30000000000000004 (0.1 + 0.2 as it is written out), whose values are
// equal within rounding and must be read as the 5s are.

#include <QStringList>

#include <vector>

namespace vemra::test {

inline std::vector<QStringList> onevaluecells() {
  const QString mixed = QStringLiteral("0.30000000000000004");
  return {QStringList{"5", "5", "5", "5"}, QStringList{"0.3", mixed, "0.3", mixed}};
}

}  // namespace vemra::test
