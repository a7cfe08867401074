#pragma once
// The "Multivariate multiple linear regression" window: asks how many of the
// selected columns, from the left, are dependents, and shows the overall
// MANOVA in its top panel and the tests and coefficients in one grid under
// three merged bold headings. A cancelled dialog or a refused count leaves
// the window as it was; a singular design closes it. The regression runs on
// the window's background task.

#include <QWidget>

class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;
struct Tmultimultitable;

class TlinmultimultiForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlinmultimultiForm(QWidget* owner = nullptr);

  void execute();

  QLabel *lambdaLabel, *FLabel, *df1Label, *df2Label, *pregLabel;
  Tresultarea* results;
  Tgrid* resultGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // The texts of a run's results, into the panel and the grid.
  void showtable(const Tmultimultitable& t);
};

}  // namespace vemra
