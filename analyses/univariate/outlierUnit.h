#pragma once
// The outlier tests window ("Outlier tests"): Grubbs' and Dixon's tests for
// the most extreme value of one column, written as a result text, and the
// generalized ESD procedure for several outliers in a grid. A refused
// selection leaves the held one and the results as they were.

#include <QWidget>

#include <numerics/records.h>

#include "outliertests.h"

namespace vemra {

class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class ToutlierForm : public QWidget {
  Q_OBJECT

 public:
  explicit ToutlierForm(QWidget* owner = nullptr);

  // Takes the current selection, shows the window and runs the tests.
  void execute();

  Tresultarea* results;
  TmarkupText* outlier_HTMLText;  // "Single outlier"
  Tgrid* multipleGrid;            // "Multiple outliers"
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TcolumnsP columns;

 private:
  void computeone();
  void computemultiple();
  // The name of the row at position `row` of the column.
  QString rowname(std::int32_t row) const;
};

}  // namespace vemra
