#pragma once
// The Markov chain window ("Markov chain"): each selected column a sequence
// of states; the transition matrices and their chi-square test against
// independence (markov.h). The window has no graph.

#include <QWidget>

#include "markov.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TmarkovForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmarkovForm(QWidget* owner = nullptr);

  // Counts the transitions of the selected columns and shows the window. A
  // refused selection keeps the earlier counts; a state without successor
  // closes the window.
  void execute();
  // The expected matrices and the test for the "Embedded" setting.
  void compute();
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
};

}  // namespace vemra
