#pragma once
// The "3D scatter" tab of the principal components window: the 3D view of
// the first three components (pca3dscene.h) beside its controls. The window
// builds the scene at the end of a run with columnsplot3d; the controls then
// turn the camera, move the light, size the shapes, switch bubbles, sticks
// and bars and the biplot, and save the view as an image. The controls keep
// their positions between builds.

#include <QWidget>

#include <platform/viewport3d.h>
#include <plots/camerapanel3d.h>
#include <plots/view3dcontrols.h>

#include "pca3dscene.h"

class QLabel;
class QPushButton;

namespace vemra {

class Tpca3dtab : public QWidget, public Tcamera3dpanel, public Tscatter3dcontrols {
  Q_OBJECT

 public:
  explicit Tpca3dtab(QWidget* parent = nullptr);

  // Replaces the scene by the one of the data, with the current sizes, type
  // and biplot, the camera and the light as the controls say.
  void columnsplot3d(const Tpca3ddata& data);
  // Empties the scene and shows why there is none; the controls and "Save
  // JPG image" wait for the next scene.
  void clearscene(const QString& why);

  Tviewport3d* viewport;
  Tobject3d* centerDummy;  // at the origin, the camera's target
  Tpca3dbox box;           // of the last build

  // "Azimuth:" -90, "Elevation:" -20..89, "Zoom:" 1..10 and "Light
  // elevation:" in Tcamera3dpanel; size, type and "Biplot" in
  // Tscatter3dcontrols.
  QPushButton* savejpgButton;
  QLabel* nosceneLabel;  // why there is no scene

  Tpca3dtype type() const;

 private:
  QWidget* controlpanel();
  QWidget* controls_;
  void sizeTrackChange();
  void typeComboBoxChange();
};

}  // namespace vemra
