#pragma once
// What the two surface windows ("Parametric surface" and the surface plot)
// share: one two-sided triangle mesh of the selection, coloured by height
// through a colour strip, under a directional light, seen by a camera that
// circles it at a fixed distance; the "Style" list that swaps the mesh's
// material ("Colored": the strip unlit, "Lighted": plain gray lit,
// "Colored+lighted": the strip lit) and the "Light elevation:" track bar. A
// window derived from it makes the mesh and the colours of the strip.
//
// A refused selection leaves the held selection and the view as they were.
// The mesh is made and its first picture drawn on the window's task (a
// selection of thousands of rows and hundreds of columns is hundreds of
// thousands of triangles), the window shown meanwhile; the hand-back puts
// both in.

#include <memory>

#include <numerics/records.h>
#include <platform/scene3d.h>

#include "surface3d.h"
#include "view3dwindow.h"

class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;

class Tsurfacewindow : public Tview3dwindow {
  Q_OBJECT

 public:
  // Takes the selection (unless refused, see refusal), shows the window and
  // builds the mesh and its picture on the task; the hand-back puts them in
  // with the strip.
  void execute();

  QComboBox* styleCombo;  // "Style", above "Light elevation:"

  Tmesh3d* surfaceMesh;
  Tmaterial3dP stripMaterial;     // the strip, unlit
  Tmaterial3dP grayLitMaterial;   // gray, lit
  Tmaterial3dP stripLitMaterial;  // the strip, lit
  std::shared_ptr<const Tmyarray> arr;  // the selection shown
  Tbusystate* busy;                      // "Close" disabled while the mesh is made

 protected:
  // The camera circles the mesh at a distance; the azimuth starts at 0 and
  // the light elevation at 30, there is no zoom. The light is turned about X
  // by minus the light elevation: positive values light from above the
  // horizon, 90 from straight above.
  Tsurfacewindow(QWidget* owner, const QString& caption, Ttrackrange elevation, int lightlow, int lighthigh,
                 double distance);

  // Why a selection cannot be shown ("Need at least 2 rows and 2 columns"),
  // empty when it can.
  virtual QString refusal(const Tmyarray& selection) const;
  // What makes the mesh of a selection that refusal lets pass (on the
  // window's task): a routine of surface3d.h.
  using Tmeshmaker = Tsurface3dmesh (*)(const TarrayDD& a, int rows, int columns);
  virtual Tmeshmaker meshmaker() const = 0;
  // The colour of strip position t.
  virtual TalphaColor color_map(double t) const = 0;
  // After a new mesh has been put in place.
  virtual void meshbuilt() {}

  // Paints the strip anew for the textured materials.
  void generatetexture();
  // Gives the mesh the material of the current style.
  void setstyle();

 private:
  // The strip and the style of the current controls in the scene (the
  // camera follows its controls as they change).
  void stagescene();

  Tbackgroundtask* task;
};

}  // namespace vemra
