#pragma once
// What the three 3D plot windows share: the 3D view at the left of a column
// of controls (together `printArea`, what "Print" prints), the "Azimuth:" dial
// and the "Elevation:" track bar with the labels that show their values, a
// "Save JPG image" button under the window's own controls, and the buttons
// "Close", "Copy" (a picture of the view) and "Print" (no "Help", no "Graph
// settings"). A window derived from it adds its controls to `controls`
// (view3dcontrols.h) and places the camera and the light in setcamera and
// setlight, which the dial and the track bar call.

#include <QWidget>

class QDial;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace vemra {

class Tstandardbuttons;
class Tviewport3d;

class Tview3dwindow : public QWidget {
  Q_OBJECT

 public:
  Tviewport3d* viewport;
  QWidget* printArea;
  QDial* AziDial;       // "Azimuth:", degrees, round the circle from -180 to 180
  QLabel* aziLabel;
  QSlider* eleTrack;    // "Elevation:"
  QLabel* eLabel;
  QPushButton* savejpgButton;
  Tstandardbuttons* buttons;

  // Turns the azimuth dial by a number of degrees, across -180/180 as well.
  void turnazimuth(int degrees);

 protected:
  // The elevation track bar's range and value, and the dial's value.
  Tview3dwindow(QWidget* owner, const QString& caption, int elevationlow, int elevationhigh, int elevation,
                int azimuth);

  virtual void setcamera() = 0;
  virtual void setlight() = 0;

  QVBoxLayout* controls;  // the window's own controls, above "Save JPG image"
};

}  // namespace vemra
