#pragma once
// What the three 3D plot windows share: the 3D view at the left of a column
// of controls (together `printArea`, what "Print" prints), the camera controls
// of camerapanel3d.h at the top of the column, a "Save JPG image" button
// under the window's own controls, and the buttons "Close", "Copy" (a picture
// of the view) and "Print" (no "Help", no "Graph settings"). A window derived
// from it adds its controls, the light control among them, to `controls`.

#include <QWidget>

#include "camerapanel3d.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class Tstandardbuttons;
class Tviewport3d;

class Tview3dwindow : public QWidget, public Tcamera3dpanel {
  Q_OBJECT

 public:
  Tviewport3d* viewport;
  QWidget* printArea;
  QPushButton* savejpgButton;
  Tstandardbuttons* buttons;

 protected:
  Tview3dwindow(QWidget* owner, const QString& caption, Tcamera3dsetup setup);

  QVBoxLayout* controls;    // the window's own controls, above "Save JPG image"
  QHBoxLayout* buttonline;  // the buttons, then a stretch
};

}  // namespace vemra
