#pragma once
// The "Parametric surface" window: a surface given as a grid of points in
// space, each row of the selection one line of the grid holding its points
// as x, y, z triplets of columns (surface3d.h), coloured from blue at its
// lowest to red at its highest point and lit; the view turns with the
// azimuth dial and the elevation track bar. A surface needs two points in
// a row, so a selection of fewer than six columns is refused with a message.

#include "surfacewindow.h"

namespace vemra {

class TparamsurfaceForm : public Tsurfacewindow {
  Q_OBJECT

 public:
  explicit TparamsurfaceForm(QWidget* owner = nullptr);

 private:
  QString refusal(const Tmyarray& selection) const override;
  Tmeshmaker meshmaker() const override;
  TalphaColor color_map(double t) const override;
};

}  // namespace vemra
