/*
 * Builds the camera and light controls and applies their values to the viewport's scene. Each
 * change passes the current control values to a rule from the setup, stores the result in the
 * scene and requests a repaint. The camera controls must be added first, since that call records
 * the viewport the other methods use.
 */
#include "camerapanel3d.h"

#include <QDial>
#include <QSlider>

#include <kit/displayonly.h>
#include <kit/document.h>
#include <platform/viewport3d.h>

#include "view3dcontrols.h"

namespace vemra {

Tcamera3dpanel::Tcamera3dpanel(Tcamera3dsetup setup) : setup_(std::move(setup)) {}

void Tcamera3dpanel::addcameracontrols(QVBoxLayout* column, Tviewport3d* viewport) {
  viewport_ = viewport;
  QObject* context = viewport;
  const auto camera = [this] { setcamera(); };
  AziDial = addazimuthdial(column, setup_.azimuth, aziLabel, context, camera);
  const Ttrackrange& e = setup_.elevation;
  eleTrack = addvaluetrack(column, "Elevation:", e.low, e.high, e.value, eLabel, context, camera);
  // Without a zoom range zoomTrack stays null, and setcamera then passes 0 as the zoom.
  if (const std::optional<Ttrackrange>& z = setup_.zoom)
    zoomTrack = addvaluetrack(column, "Zoom:", z->low, z->high, z->value, zoomLabel, context, camera,
                              [](int zoom) { return myfloat(zoom, 3, 2); });
  setdisplayonly({AziDial, eleTrack});
  if (zoomTrack) setdisplayonly({zoomTrack});
}

void Tcamera3dpanel::addlightcontrol(QVBoxLayout* column) {
  const Ttrackrange& l = setup_.lightelevation;
  lightelTrack = addvaluetrack(column, "Light elevation:", l.low, l.high, l.value, lightelLabel, viewport_,
                               [this] { setlight(); });
  setdisplayonly({lightelTrack});
}

// The position is recomputed from all the camera controls, so it does not depend on which one
// moved.
void Tcamera3dpanel::setcamera() {
  const int zoom = zoomTrack ? zoomTrack->value() : 0;
  viewport_->scene.camera.position = setup_.cameraposition(AziDial->value(), eleTrack->value(), zoom);
  viewport_->update();
}

void Tcamera3dpanel::setlight() {
  viewport_->scene.light.rotation = setup_.lightrotation(lightelTrack->value());
  viewport_->update();
}

// Turning by 30 from 170 gives 200, which wraps to -160; turning by -30 from -170 gives -200,
// which wraps to 160. A result of exactly 180 or -180 is left as it is.
void Tcamera3dpanel::turnazimuth(int degrees) {
  int value = (AziDial->value() + degrees) % 360;  // -359..359
  if (value < -180) value += 360;
  if (value > 180) value -= 360;
  AziDial->setValue(value);
}

}  // namespace vemra
