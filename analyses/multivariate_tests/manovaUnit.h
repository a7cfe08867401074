#pragma once
// The MANOVA window: Wilks' lambda and the Pillai trace of manova.h with
// their F approximations on the "Summary" tab, where "Constraints:" lowers
// the variables counted in the degrees of freedom, and the pairwise
// Hotelling's T^2 tests on the "Pairwise" tab in five views. The
// decomposition and the tests run on the window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

#include "manova.h"

class QComboBox;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TmanovaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmanovaForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks, decomposes it,
  // tests and shows the window; a refused selection leaves the window as it
  // was.
  void execute();
  // Both tests, the result text and the pairwise tests with the current
  // number of constraints, computed on the run.
  void compute_p();
  // The pairwise grid in the view the combo chooses.
  void fillstringgrid();

  Tresultarea* results;
  TmarkupText* summaryText;
  QSpinBox* constraintSpin;
  QComboBox* pairwiseCombo;
  Tgrid* pairGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection of the results shown
  Tmanova decomposition;  // its eigenvalues, group means and inverse pooled
                          // covariance
  Tmanovapairs pairs;     // the pairwise tests with the current constraints

 private:
  // The tests' boxes, their text and the pairwise grid.
  void showtests(const Tmanovatests& tests, Tmanovapairs found);
};

}  // namespace vemra
