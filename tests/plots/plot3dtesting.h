#pragma once
// Helpers of the 3D plot tests: a selection record made from a table, and
// the scene's objects by tag.

#include <QStringList>

#include <initializer_list>
#include <vector>

#include <numerics/records.h>
#include <platform/scene3d.h>

#include "plottesting.h"

namespace vemra::test {

// A selection of the rows of a table (testarray) in red, with the symbols
// given (one per row; "Dot" for the rest).
inline Tmyarray selection3d(std::initializer_list<std::initializer_list<double>> rows,
                            const QStringList& symbols = {}) {
  Tmyarray a = testarray(rows);
  for (int i = 1; i <= a.numrows; ++i) {
    a.rowcolors[i] = 0xFFFF0000u;
    a.rowsymbols[i - 1] = symbols.value(i - 1, QStringLiteral("Dot"));
  }
  return a;
}

inline std::vector<const Tobject3d*> objectswithtag(const Tscene3d& scene, int tag) {
  std::vector<const Tobject3d*> found;
  for (const auto& o : scene.objects())
    if (o->tag == tag) found.push_back(o.get());
  return found;
}

}  // namespace vemra::test
