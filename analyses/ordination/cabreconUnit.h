#pragma once
// The reconstruction window ("Reconstruction from CABFAC"): applies a saved
// CABFAC transfer function (cabfacfile.h) to the selected samples, one
// estimate per selected row. The file is read within the command and the
// estimates computed on the window's background task; a refused selection
// or an unusable file shows nothing new, and a window already showing
// estimates keeps them.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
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
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
