#pragma once
// The one-way ANCOVA window ("One-way ANCOVA"): k groups of (x, y) pairs,
// selected as column pairs, compared by analysis of covariance (ancova),
// with the plot of each group's points and line and the table of group
// means, adjusted means and slopes, computed on the window's background
// task. A refused selection leaves the held selection and results as they
// were; a window whose first run is refused stays hidden.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "ancova.h"

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TancovaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TancovaForm(QWidget* owner = nullptr);
  ~TancovaForm() override;

  // Takes the current selection and analyses it on the task; the hand-back
  // shows the refusal, or the results and the window.
  void execute();
  // Draws the plot of the held analysis (the graph's plotcallback, and "Row
  // labels").
  void columnsplot();

  Tresultarea* results;
  TmarkupText* ancova_HTMLText;
  TpaintBox* scatterBox;
  QCheckBox* labelsCheck;  // "Row labels"
  Tgrid* groupGrid;        // "Groups"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection and the analysis of the last successful run.
  std::shared_ptr<const Tcolumns> columns;
  Tancova result;
  grcontextP grc;

 private:
  QWidget* plotpage();
  void filltable();
};

}  // namespace vemra
