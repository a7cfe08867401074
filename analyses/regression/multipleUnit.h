#pragma once
// The "Multiple linear regression (1 dependent, n independent)" window: the
// first selected column on the others, with the tabs "Statistics" (the
// result text) and "Numbers" (the coefficient table). A refused selection
// leaves the window as it was; a fit that fails closes it. The fit runs on
// the window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TmultipleForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmultipleForm(QWidget* owner = nullptr);

  // Takes the current selection and imputes its missing cells, fits it on
  // the run and shows the window with the fit at the hand-back.
  void execute();

  std::shared_ptr<const Tmyarray> arr;  // the accepted selection, missing cells imputed
  Tresultarea* results;
  TmarkupText* stat_HTMLText;
  Tgrid* coefficientGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
