#pragma once
// The sheets of the landmark regression and common allometric component
// window tests, 2D and 3D alike.

#include <QStringList>

#include "../../support/programfixture.h"
#include "shapetesting.h"

namespace vemra::test {

class LandmarkWindowTest : public ProgramTest {
 protected:
  // "size" and six coordinates named `names` (two 3D or three 2D landmarks)
  // of `rows` specimens (at most ten), selected.
  void fillregression(const QStringList& names, int rows = 10) {
    const QStringList size{"1.2", "2.0", "2.9", "4.1", "5.0", "6.2", "7.1", "7.9", "9.3", "10.0"};
    const QStringList coordinates[6] = {
        {"0.10", "0.32", "0.28", "0.55", "0.61", "0.70", "0.95", "0.88", "1.20", "1.15"},
        {"1.00", "0.95", "1.10", "0.90", "1.05", "0.98", "1.12", "0.93", "1.01", "1.08"},
        {"2.0", "2.3", "2.1", "2.6", "2.4", "2.9", "2.7", "3.1", "3.0", "3.4"},
        {"-1.0", "-1.2", "-0.9", "-1.5", "-1.3", "-1.8", "-1.6", "-2.0", "-1.9", "-2.3"},
        {"0.5", "0.4", "0.7", "0.6", "0.9", "0.8", "1.0", "1.1", "0.9", "1.3"},
        {"3.3", "3.1", "3.5", "3.2", "3.6", "3.4", "3.8", "3.5", "3.9", "3.7"},
    };
    filldata(0, QStringLiteral("size"), size.mid(0, rows));
    for (int c = 0; c < 6; ++c) filldata(c + 1, names[c], coordinates[c].mid(0, rows));
    selectdata(0, 6, rows);
  }

  // The ten specimens of the computation's test (landmark3drows): "size",
  // the first `shapes` shape variables v1 .. (at most nine), then the group
  // column "g" of two groups of five; size and shapes selected.
  void fillcac(int shapes) {
    const QStringList size{"10.2", "11.5", "12.1", "13.8", "14.0", "15.6", "16.2", "17.9", "18.5", "20.1"};
    filldata(0, QStringLiteral("size"), size);
    for (int c = 1; c <= shapes; ++c) filldata(c, QStringLiteral("v%1").arg(c), landmark3dcolumn(c - 1));
    filldata(shapes + 1, QStringLiteral("g"), {"a", "a", "a", "a", "a", "b", "b", "b", "b", "b"},
             QStringLiteral("Group"));
    selectdata(0, shapes + 1, 10);
  }
};

}  // namespace vemra::test
