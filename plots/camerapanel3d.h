#pragma once
// The camera and light controls that every 3D view has: the "Azimuth:" dial,
// the "Elevation:" track bar, in the views that zoom the "Zoom:" track bar,
// and the "Light elevation:" track bar, each with the label that shows its
// value. A move places the camera or turns the light of the view's scene by
// the view's own rule, then repaints the view. A view derives from the panel
// and adds the controls to its column: the camera controls first, together,
// then the light where the view wants it.

#include <functional>
#include <optional>

#include <platform/scene3d.h>

class QDial;
class QLabel;
class QSlider;
class QVBoxLayout;

namespace vemra {

class Tviewport3d;

// A track bar's range and starting value.
struct Ttrackrange {
  int low = 0, high = 0, value = 0;
};

// The ranges and defaults of the controls (those of the scatter views unless
// given) and the rules that turn their values into the camera's position and
// the light's rotation.
struct Tcamera3dsetup {
  int azimuth = -90;
  Ttrackrange elevation{-20, 89, 20};
  std::optional<Ttrackrange> zoom = Ttrackrange{1, 10, 7};  // none: no "Zoom:"
  Ttrackrange lightelevation{0, 180, 120};
  // The camera's position from azimuth, elevation and zoom (0 without "Zoom:").
  std::function<Tvector3d(int azimuth, int elevation, int zoom)> cameraposition;
  // The light's rotation from the light elevation.
  std::function<Tvector3d(int lightelevation)> lightrotation;
};

class Tcamera3dpanel {
 public:
  QDial* AziDial = nullptr;  // "Azimuth:", degrees, round the circle from -180 to 180
  QLabel* aziLabel = nullptr;
  QSlider* eleTrack = nullptr;  // "Elevation:"
  QLabel* eLabel = nullptr;
  QSlider* zoomTrack = nullptr;  // "Zoom:", nullptr without zoom
  QLabel* zoomLabel = nullptr;
  QSlider* lightelTrack = nullptr;  // "Light elevation:"
  QLabel* lightelLabel = nullptr;

  // Places the camera from azimuth, elevation and zoom.
  void setcamera();
  // Turns the light from the light elevation.
  void setlight();
  // Turns the azimuth dial by a number of degrees, across -180/180 as well.
  void turnazimuth(int degrees);

 protected:
  explicit Tcamera3dpanel(Tcamera3dsetup setup);
  ~Tcamera3dpanel() = default;

  // "Azimuth:", "Elevation:" and, when the setup has a zoom range, "Zoom:"
  // (its label in three significant digits) appended to the column; they
  // and the light control move the camera and the light of this viewport.
  void addcameracontrols(QVBoxLayout* column, Tviewport3d* viewport);
  // "Light elevation:" appended to the column.
  void addlightcontrol(QVBoxLayout* column);

 private:
  Tviewport3d* viewport_ = nullptr;
  Tcamera3dsetup setup_;
};

}  // namespace vemra
