#pragma once
// The survival analysis window ("Survival analysis"): Kaplan-Meier curves of
// groups of right-censored times (a time column and a code column each) with
// their step table, and the first two groups compared by the log-rank,
// Wilcoxon and Tarone-Ware tests (survival.h). A refused selection leaves the
// window as it was; nothing is written to the sheet.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "survival.h"

class QCheckBox;
class QPushButton;

namespace vemra {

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

  // Fetches the selection, computes the curves and tests, fills the tabs and
  // shows the window.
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

  TcolumnsP columns;  // the last accepted selection
  Tsurvival result;   // its curves and tests
  grcontextP grc;

 private:
  QWidget* plotpagewidget();
  void copy();
};

}  // namespace vemra
