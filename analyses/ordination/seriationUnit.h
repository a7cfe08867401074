#pragma once
// The "Seriation" window: reorders the rows (and, unconstrained, the
// columns) of the selection as a presence-absence matrix and shows it as a
// grid of black presences and white absences with the names, the criterion
// and, constrained, the comparison with 30 random matrices. "Save as SVG"
// writes the picture. A refused selection keeps the one held, whose
// seriation the radio buttons recompute. The seriation runs on the window's
// background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

#include "seriation.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TseriationForm : public QWidget {
  Q_OBJECT

 public:
  explicit TseriationForm(QWidget* owner = nullptr);

  void execute();

  Tresultarea* results;
  Tgrid* seriGrid;
  QRadioButton* constrainedRadio;
  QRadioButton* unconstrainedRadio;
  QLabel* critLabel;
  QLabel* meanLabel;
  QLabel* stdLabel;
  QLabel* zLabel;
  QLabel* pLabel;
  QList<QLabel*> montecarloLabels;  // the nine labels of the comparison
  QPushButton* saveButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection the result belongs to
  Tseriation result;

 private:
  void compute(std::shared_ptr<const Tmyarray> selection);
  void showresult();
  void saveButtonClick();
};

}  // namespace vemra
