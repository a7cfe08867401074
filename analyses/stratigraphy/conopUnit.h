#pragma once
// The "Constrained optimization" window: a selection of sections (rows) x
// taxa (FAD, LAD column pairs), the annealing schedule, and "Compute", which
// searches for the composite sequence of least penalty (conopanneal.h) and
// shows its history, the composite ranges and the range plots. A refused
// selection or run keeps the window's selection and results.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "conopanneal.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TconopForm : public QWidget {
  Q_OBJECT

 public:
  explicit TconopForm(QWidget* owner = nullptr);
  ~TconopForm() override;

  // Takes the current selection and shows the window (with a warning for a
  // selection that will be slow); computes nothing.
  void execute();
  // "Compute": the annealing run on the held selection.
  void goButtonClick();

  Tresultarea* results;
  // "Control"
  QSpinBox* coolstepsNumber;  // "Cooling steps"
  QSpinBox* tempNumber;       // "Initial temperature"
  QSpinBox* trialsNumber;     // "Trials per step"
  QDoubleSpinBox* coolNumber; // "Cooling ratio"
  QRadioButton* firstsectionRadio;
  QRadioButton* randomRadio;
  QPushButton* goButton;
  QLabel* tempLabel;
  QLabel* penaltyLabel;
  // "Optimization history", "Composite ranges", "Plot ranges"
  TpaintBox* historyBox;
  Tgrid* rangeGrid;
  TpaintBox* rangesBox;
  QComboBox* sectionCombo;

  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;                          // the selection
  std::unique_ptr<Tconopresult> result;   // the last completed run on it
  grcontextP grc1, grc2;

  grcontext* currentgraph();

 private:
  QWidget* controlpage();
  void clearresults();
  void optimplot();
  void fillrangegrid();
  void sectionsplot();
  QStringList taxonnames() const;
  // A finished run: its refusal, or its results taken and shown.
  void showresult(Tconopresult& fresh);

  Tbackgroundtask* task;
};

}  // namespace vemra
