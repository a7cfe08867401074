#pragma once
// The "Deformations" tab of the 3D landmark windows: the landmark scene of
// landmark3dscene.h in a viewport beside its controls ("Azimuth:",
// "Elevation:", "Zoom:", "Light elevation:", "Links", "Vectors", in the
// principal-component windows "Component" and "Eigenvalue scale", the
// score, "Save JPG image"). The window builds the scene once per
// computation with plotpoints and gives the rule of its target shape; the
// score and the options then move the objects in place, the camera controls
// move only the camera and the light control only the light.

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

#include <platform/viewport3d.h>
#include <plots/camerapanel3d.h>

#include "landmark3dscene.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tlandmark3dview : public QWidget, public Tcamera3dpanel {
  Q_OBJECT

 public:
  // components: with "Component" and "Eigenvalue scale"; bluespheres: the
  // landmarks drawn blue (the regression window) instead of grey.
  Tlandmark3dview(bool components, bool bluespheres, QWidget* parent = nullptr);

  Tviewport3d* viewport;
  Tobject3d* centerDummy;  // at the origin, the camera's target

  // "Azimuth:" -90, "Elevation:" -20..89 (20), "Zoom:" 1..10 (7) and "Light
  // elevation:" 0..180 (120) in Tcamera3dpanel: the camera on its orbit at
  // distance 11 - zoom, the light turned to the light elevation + 90 degrees
  // about X.
  QCheckBox* linkCheck;        // "Links", on
  QCheckBox* vectorCheck;      // "Vectors", on
  QComboBox* compoCombo;       // "Component" (nullptr without components)
  QCheckBox* eigenvalCheck;    // "Eigenvalue scale", off (nullptr without components)
  QLabel* scoreLabel;          // "Score", or the regression's independent variable
  QDoubleSpinBox* scoreSpin;   // -10..10 in steps of 0.1, default 0.1
  QPushButton* savejpgButton;  // "Save JPG image"

  // The window's rule for the landmarks' targets at the current score and
  // component, one per mean landmark.
  std::function<Tlandmarks3d()> targets;
  // While set (the window's computation is refilling the controls), the
  // score, component and option controls do nothing.
  bool computing = false;

  // Replaces the scene by the one of the mean landmarks and the links, with
  // the targets of the current controls, then places camera and light.
  void plotpoints(Tlandmarks3d mean, const QList<QList<int>>& polygons);
  // Moves the scene's objects to the targets of the current controls.
  void setsticksize();

  QImage picture() { return viewport->picture(); }

 private:
  QWidget* controlpanel(bool components);
  Tlandmark3dshape currentshape(const Tlandmarks3d& target) const;

  bool bluespheres_;
  bool built_ = false;
  Tlandmarks3d mean_;
  Tscatter3dbox box_;
};

}  // namespace vemra
