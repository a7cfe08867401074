#pragma once
// The outlier tests window ("Outlier tests"): Grubbs' and Dixon's tests for
// the most extreme value of one column, written as a result text, and the
// generalized ESD procedure for several outliers in a grid, computed on a
// background task with progress and Stop. A refused selection, or a stopped
// run, leaves the held one and the results as they were.

#include <QWidget>

#include <numerics/records.h>

#include "outliertests.h"

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class ToutlierForm : public QWidget {
  Q_OBJECT

 public:
  explicit ToutlierForm(QWidget* owner = nullptr);

  // Takes the current selection, shows the window and starts the tests;
  // nothing while they run.
  void execute();

  Tresultarea* results;
  TmarkupText* outlier_HTMLText;  // "Single outlier"
  Tgrid* multipleGrid;            // "Multiple outliers"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TcolumnsP columns;

 private:
  void showsingle(const Toutliersingle& r);
  void showmultiple(const std::vector<Toutlierstep>& steps);
  // The name of the row at position `row` of the column.
  QString rowname(std::int32_t row) const;
};

}  // namespace vemra
