#pragma once
// Helpers of the 3D plot tests: a selection record made from a table, and
// the scene's objects by tag.

#include <QStringList>

#include <initializer_list>
#include <vector>

#include <numerics/records.h>
#include <platform/scene3d.h>

namespace vemra::test {

// A selection of the rows of a table (missingvalue for a missing cell), in
// red, with the symbols given (one per row; "Dot" for the rest) and the
// columns named "c1", "c2", ...
inline Tmyarray selection3d(std::initializer_list<std::initializer_list<double>> rows,
                            const QStringList& symbols = {}) {
  Tmyarray a;
  a.numrows = static_cast<int>(rows.size());
  a.numcolumns = rows.size() ? static_cast<int>(rows.begin()->size()) : 0;
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  a.rowcolors.setlength(a.numrows + 1);
  int i = 0;
  for (const auto& row : rows) {
    ++i;
    int j = 0;
    for (double v : row) a.arr[i][++j] = v;
    a.rowcolors[i] = 0xFFFF0000u;
    a.rowsymbols << symbols.value(i - 1, QStringLiteral("Dot"));
  }
  for (int j = 1; j <= a.numcolumns; ++j) a.colnames << QStringLiteral("c%1").arg(j);
  return a;
}

inline std::vector<const Tobject3d*> objectswithtag(const Tscene3d& scene, int tag) {
  std::vector<const Tobject3d*> found;
  for (const auto& o : scene.objects())
    if (o->tag == tag) found.push_back(o.get());
  return found;
}

}  // namespace vemra::test
