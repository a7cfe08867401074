#pragma once
// The window "Procrustes fit" (Transform > Landmarks > "Procrustes
// (2D+3D)"): superimposes the selected landmark configurations, one specimen
// per row, by a two- or three-dimensional Procrustes fit (procrustes() of
// numerics/procrustes.h) and writes them over the selected cells of the sheet
// the selection came from, as one undo step, optionally with a "Size" column
// of the centroid sizes inserted before the data. "OK" runs the fit and
// closes the window, after a refusal too.

#include <QWidget>

#include <numerics/records.h>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace vemra {

class TprocrustesForm : public QWidget {
  Q_OBJECT

 public:
  explicit TprocrustesForm(QWidget* owner = nullptr);

  // Takes the current selection and shows the window.
  void execute();
  // "OK": runs procrustes() and closes.
  void computeButtonClick();
  // Checks the selection, fits with the options and writes the results;
  // a refusal shows its message and writes nothing.
  void procrustes();
  // "3D" checks and disables "Allow mirroring"; "2D" enables it again.
  void Radio3DChange();

  QRadioButton* Radio2D;
  QRadioButton* Radio3D;
  QCheckBox* majorCheck;    // "Rotate to major axis"
  QCheckBox* rescaleCheck;  // "Keep size (only translate+rotate)"
  QCheckBox* addsizeCheck;  // "Add size column"
  QCheckBox* mirrorCheck;   // "Allow mirroring"
  QPushButton* computeButton;  // "OK"
  QPushButton* closeButton;

  TmyarrayP arr;
  int sheet = 1;
};

}  // namespace vemra
