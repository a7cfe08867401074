#pragma once
// The SIMPER window (caption "Form1"): the breakdown of simper.h between two
// chosen groups or pooled over all pairs of groups, computed on execute and
// on "Recompute" (option changes wait for it), as a table of the columns by
// decreasing contribution with the overall average beside it. The breakdown
// runs on the window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TsimperForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsimperForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks (a refused one
  // keeps what the window held), presets the groups, computes and shows the
  // window.
  void execute();
  // The table for the chosen groups and measure, computed on the run.
  void compute();

  Tresultarea* results;
  Tgrid* simperGrid;
  QComboBox* groupCombo1;
  QComboBox* groupCombo2;
  QCheckBox* poolCheck;  // "Or pool all groups"
  QComboBox* distCombo;
  QPushButton* recomputeButton;
  QLabel* deltaLabel;  // the overall average
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection
};

}  // namespace vemra
