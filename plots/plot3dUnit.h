#pragma once
// The "3D plot" window: the selection as points in three dimensions (a
// scatter, bubble, bar or colour plot, with lines joining consecutive points
// on demand) in a 3D view that turns with the mouse, the azimuth dial and
// the elevation track bar, zooms with the wheel and the zoom track bar, and
// can turn by itself. The points and the scene come from plot3d.h; the
// window reads its controls and restyles the scene they change.
//
// A refused selection leaves the held selection and the scene as they were.

#include <QPointF>

#include <numerics/records.h>

#include "plot3d.h"
#include "view3dcontrols.h"
#include "view3dwindow.h"

class QCheckBox;
class QComboBox;
class QTimer;

namespace vemra {

class Tplot3dForm : public Tview3dwindow, public Tscatter3dcontrols {
  Q_OBJECT

 public:
  explicit Tplot3dForm(QWidget* owner = nullptr);

  // Takes the selection, builds the scene and shows the window.
  void execute();
  // One step of the animation: the azimuth one degree lower.
  void animationTimerTick();

  // "Zoom:" 1..100 (70) and the light in Tcamera3dpanel; size, type and
  // "Lines" in Tscatter3dcontrols.
  QComboBox* colorCombo;    // the colour maps of "Colors"
  QCheckBox* animateCheck;  // "Animate"
  QTimer* animationTimer;   // 50 ms while animating

  Tobject3d* centerDummy;  // at the origin, the camera's target
  TmyarrayP arr;           // the selection shown
  Tplot3ddata data;        // its points

 private:
  Tplot3dstyle style() const;
  void typeComboBoxChange();
  void colorComboChange();
  void mousemove(QPointF position);
  void wheel(int delta);

  bool panning = false;
  double lastx = 0, lasty = 0;
};

}  // namespace vemra
