#pragma once
// The survival analysis window ("Survival analysis"): Kaplan-Meier curves of
// groups of right-censored times (a time column and a code column each) with
// their step table, and the first two groups compared by the log-rank,
// Wilcoxon and Tarone-Ware tests (survival.h), computed on the window's
// background task. A refused selection leaves the window as it was, and a
// new window whose selection is refused stays hidden; nothing is written to
// the sheet.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "survival.h"

class QCheckBox;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TsurvivalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsurvivalForm(QWidget* owner = nullptr);
  ~TsurvivalForm() override;

  // Fetches the selection and computes the curves and tests on the task; the
  // hand-back shows the refusal, or fills the tabs and shows the window.
  void execute();
  // Rebuilds and renders the plot; the graph's plotcallback.
  void columnsplot();
  // Fills the Kaplan-Meier table from the curves held.
  void fillgrid();

  Tresultarea* results;
  TpaintBox* kaplanMeierBox;
  QCheckBox* censorCheck;
  QPushButton* graphsetButton;
  Tgrid* kaplanMeierGrid;
  TmarkupText* survival_HTMLText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tcolumns> columns;  // the last accepted selection
  Tsurvival result;   // its curves and tests
  grcontextP grc;

 private:
  QWidget* plotpagewidget();
  void copy();
};

}  // namespace vemra
