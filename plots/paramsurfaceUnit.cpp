/*
 * Fills in what the shared surface window leaves open for a parametric surface: the selection
 * test, the mesh maker and the colour scale.
 */
#include "paramsurfaceUnit.h"

namespace vemra {

TparamsurfaceForm::TparamsurfaceForm(QWidget* owner)
    : Tsurfacewindow(owner, QStringLiteral("Parametric surface"), {-90, 90, 30}, -90, 90, 1.7) {}

QString TparamsurfaceForm::refusal(const Tmyarray& selection) const {
  const QString refused = Tsurfacewindow::refusal(selection);
  // The base window's refusal wins; the column count is judged only after it passes.
  if (refused.isEmpty() && selection.numcolumns < 6)
    return QStringLiteral("Need at least 6 columns: two points (x, y, z column triplets) in each row");
  return refused;
}

Tsurfacewindow::Tmeshmaker TparamsurfaceForm::meshmaker() const { return paramsurfacemesh; }

TalphaColor TparamsurfaceForm::color_map(double t) const { return paramsurfacecolor(t); }

}  // namespace vemra
