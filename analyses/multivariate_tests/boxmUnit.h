#pragma once
// The Box's M window ("Box's M test for equal var-covar"): Box's M of
// boxm.h with its F approximation and the Monte Carlo p of 1999 shuffles of
// the group labels, in one result text. The test runs on the background
// task; meanwhile a busy indicator shows, "Close" is disabled, the window
// refuses to close and a new execute is ignored.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TboxmForm : public QWidget {
  Q_OBJECT

 public:
  explicit TboxmForm(QWidget* owner = nullptr);

  // Tests the current selection when it passes the checks and shows the
  // window, with its earlier text when the test stopped.
  void execute();

  Tresultarea* results;
  TmarkupText* resultText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
