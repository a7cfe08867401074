#pragma once
// The "Canonical Correspondence" window: asks how many of the selected
// columns are environmental variables, runs the canonical correspondence
// analysis of the rest (counts) on them on a background task, and shows the
// triplot, the "Scores" and "Eigenvalues" tables and, on request, the
// permutation test of the eigenvalues ("Permutation"). A refused or failed
// run keeps the earlier selection and results; a first run's window stays
// hidden.

#include <QWidget>

#include <numerics/records.h>

#include "cca.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;
class Ttriplottab;

class TccaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TccaForm(QWidget* owner = nullptr);

  void execute();
  // The test with the number of "N:"; refused outside 2..999999.
  void permutation();

  Tresultarea* results;
  Ttriplottab* scatter;
  QDoubleSpinBox* triplotSpin;  // "Triplot amp:"
  Tgrid* scoresGrid;            // "Scores"
  Tgrid* eigenvalueGrid;        // "Eigenvalues"
  Tgrid* permutationGrid;       // "Permutation"
  QSpinBox* permNumber;         // "N:"
  QPushButton* permButton;      // "Compute"
  QLabel* traceLabel;
  QLabel* tracepLabel;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP arr;
  Tccaresult result;

 private:
  void scatplot();
  void fillgrid1();
  void fillgrid2();
  void fillgrid3(const Tccapermutation& test);
};

}  // namespace vemra
