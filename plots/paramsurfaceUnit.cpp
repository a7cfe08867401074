#include "paramsurfaceUnit.h"

namespace vemra {

TparamsurfaceForm::TparamsurfaceForm(QWidget* owner)
    : Tsurfacewindow(owner, QStringLiteral("Parametric surface"), -90, 90, 30, -90, 90, 1.7) {}

Tsurface3dmesh TparamsurfaceForm::generatemesh(const Tmyarray& selection) const {
  return paramsurfacemesh(selection.arr, selection.numrows, selection.numcolumns);
}

TalphaColor TparamsurfaceForm::color_map(double t) const { return paramsurfacecolor(t); }

}  // namespace vemra
