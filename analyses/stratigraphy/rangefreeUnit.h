#pragma once
// The window "Distrib. free range conf. intervals": for each selected column
// (the levels of one taxon) the ranks and sizes of the gaps that bound the
// 0.5, 0.8 and 0.95 quantiles of its gap size (rangefree.h) on "Numbers", and
// on "Plot" the levels with the extensions of the chosen confidence level.
// The ranks are computed on the window's background task.

#include <QWidget>

#include <memory>
#include <vector>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "rangefree.h"

class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TrangefreeForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrangefreeForm(QWidget* owner = nullptr);

  // Takes the selection and computes every column on the run; the hand-back
  // fills the grid, plots and shows the window. A column with too few
  // levels is refused as a whole and the window keeps what it showed.
  void execute();
  // The plot of the held columns with the bounds of the checked level.
  void columnsplot();

  Tplotframe frame;
  Tgrid* rangeGrid;
  QRadioButton* Radio50;
  QRadioButton* Radio80;
  QRadioButton* Radio95;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tcolumns> columns;
  std::vector<Trangefreecolumn> ranks;

 private:
  void fillgrid();
};

}  // namespace vemra
