#pragma once
// The reconstruction window ("Reconstruction from CABFAC"): applies a saved
// CABFAC transfer function (cabfacfile.h) to the selected samples, one
// estimate per selected row. The whole command runs in execute; a refused
// selection or an unusable file shows nothing new, and a window already
// showing estimates keeps them.

#include <QWidget>

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TcabreconForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcabreconForm(QWidget* owner = nullptr);

  // Takes the selection, asks for the transfer-function file, and shows the
  // estimates.
  void execute();

  Tresultarea* results;
  Tgrid* estimatesGrid;  // row names and estimates, no header row or column
  Tstandardbuttons* buttons;
};

}  // namespace vemra
