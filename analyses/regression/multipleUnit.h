#pragma once
// The "Multiple linear regression (1 dependent, n independent)" window: the
// first selected column on the others, with the tabs "Statistics" (the
// result text) and "Numbers" (the coefficient table). A refused selection
// leaves the window as it was; a fit that fails closes it.

#include <QWidget>

#include <numerics/records.h>

namespace vemra {

class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TmultipleForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmultipleForm(QWidget* owner = nullptr);

  // Takes the current selection, imputes its missing cells, fits and shows
  // the window.
  void execute();

  TmyarrayP arr;  // the accepted selection, missing cells imputed
  Tresultarea* results;
  TmarkupText* stat_HTMLText;
  Tgrid* coefficientGrid;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
