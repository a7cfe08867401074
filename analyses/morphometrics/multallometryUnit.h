#pragma once
// The multivariate allometry window ("Multivariate allometry"): the
// allometric coefficients of the selected measurements (multallometry())
// with their bootstrap intervals, as a plot and as a table, and the percent
// of variance on the first component. A refused selection or a failed
// computation keeps what the window held; a new window whose first
// computation fails stays hidden. The computation runs on the window's
// background task.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "multallometry.h"

class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TmultallometryForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmultallometryForm(QWidget* owner = nullptr);
  ~TmultallometryForm() override;

  void execute();

  Tresultarea* results;
  TpaintBox* coefficientsBox;  // "Plot"
  QLabel* varLabel;            // under "Var. % on PC1:"
  Tgrid* coefficientsGrid;     // "Numbers"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection of the results shown
  Tallometryresult result;
  grcontextP grc;

 private:
  void columnsplot();
  void filltable();
};

}  // namespace vemra
