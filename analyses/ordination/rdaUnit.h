#pragma once
// The "Redundancy analysis" window: asks how many of the selected columns are
// explanatory variables, runs the redundancy analysis of the rest on them
// with its permutation test on a background task, and shows the triplot, the
// "Scores" and "Eigenvalues" tables and the "Statistics" text. A refused or
// failed run keeps the earlier selection and results; a first run's window
// stays hidden.

#include <QWidget>

#include <numerics/records.h>

#include "rda.h"

class QCheckBox;
class QDoubleSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;
class Ttriplottab;

class TrdaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrdaForm(QWidget* owner = nullptr);

  void execute();

  Tresultarea* results;
  Ttriplottab* scatter;
  QCheckBox* fittedCheck;       // "Fitted site scores"
  QDoubleSpinBox* colSpin;      // "Col amp:"
  QDoubleSpinBox* triplotSpin;  // "Expl. amp:"
  Tgrid* scoresGrid;            // "Scores"
  Tgrid* eigenvalueGrid;        // "Eigenvalues"
  TmarkupText* statisticsText;  // "Statistics"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP arr;
  Trdaresult result;

 private:
  void scatplot();
  void fillgrid1();
  void fillgrid2();
  void filltext();
};

}  // namespace vemra
