#pragma once
// The surface plot window (its title bar reads "Form1"): the selected matrix
// as a landscape, each cell the height of a grid point (surface3d.h),
// coloured by height through one of six colour maps (reversed by "Invert"),
// lit, with a vertical exaggeration, in front of two walls and above a floor
// of grid lines; the view turns with the azimuth dial and the elevation
// track bar.

#include "surfacewindow.h"

class QCheckBox;

namespace vemra {

class TsurfaceForm : public Tsurfacewindow {
  Q_OBJECT

 public:
  explicit TsurfaceForm(QWidget* owner = nullptr);

  QSlider* exaTrack;     // "Vertical exaggeration:" 0.1 to 4 in tenths
  QLabel* exaLabel;
  QComboBox* colorCombo;  // "Color map"
  QCheckBox* invertCheck;  // "Invert"
  Tgrid3d* zWall;      // the wall at z = -20
  Tgrid3d* xWall;      // the wall at x = -20
  Tgrid3d* floorGrid;  // the floor

  double exag() const;

 private:
  Tmeshmaker meshmaker() const override;
  TalphaColor color_map(double t) const override;
  void meshbuilt() override;
  // The mesh 19 exag high, the walls 20 exag, the floor at 10 exag.
  void exaTrackChange();
  // A new strip in the chosen colours.
  void colorsChange();
};

}  // namespace vemra
