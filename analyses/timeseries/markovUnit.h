#pragma once
// The Markov chain window ("Markov chain"): each selected column a sequence
// of states; the transition matrices and their chi-square test against
// independence (markov.h). The window has no graph. The counts and the
// test are computed on the background task; "Embedded" and Close wait
// meanwhile.

#include <QWidget>

#include "markov.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TmarkovForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmarkovForm(QWidget* owner = nullptr);

  // Counts the transitions of the selected columns and shows the window once
  // computed. A refused selection keeps the earlier counts; a state without
  // successor closes the window.
  void execute();
  // The matrix chosen in "Matrix" into the grid.
  void fillgrid();

  Tmarkovcounts counts;
  Tmarkovtest test;

  Tresultarea* results;
  Tgrid* matrixGrid;
  QComboBox* matrixCombo;
  QCheckBox* embedCheck;
  QLabel* chi2Label;
  QLabel* pLabel;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  // The expected matrices and the test of the held counts for the
  // "Embedded" setting, on the background task.
  void retest();
  // The test's chi2 and p into their labels.
  void showtest();

  Tbackgroundtask* task;
};

}  // namespace vemra
