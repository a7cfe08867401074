#pragma once
// The "Point alignments" window: the points of a two-dimensional pattern
// whose neighbours within a radius lie along a common axis, drawn with a line
// of twice the radius through each, and listed in a table. The tests of the
// points and the table's texts are made on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "pointalign.h"
#include "pointpattern.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TpointalignForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpointalignForm(QWidget* owner = nullptr);

  // Takes the selection (a refused one keeps the earlier points and
  // results), proposes R = a tenth of the x extent and alpha = 0.1, computes,
  // plots and shows; raises the window while it computes.
  void execute();
  // Reads radius and alpha ("Invalid value for ..." keeps the results) and
  // tests every eligible point of the held pattern.
  void compute();
  void columnsplot();

  TcolumnsP columns;
  Tpointpattern pattern;
  Tpointalign found;
  double R = 0, alpha = 0.1;

  Tplotframe frame;
  QLineEdit* radiusEdit;
  QLineEdit* alphaEdit;
  QCheckBox* dispersionCheck;
  QPushButton* computeButton;
  Tgrid* alignmentGrid;
  Tbusystate* busy;

 private:
  // A selection taken by execute, held until its results are.
  struct Talignselection {
    TcolumnsP columns;
    Tpointpattern pattern;
  };
  // Tests the points (those of the selection, when one is given, else the
  // held ones) with the radius and alpha typed on the task; the hand-back
  // takes the selection with the results.
  void start(const std::shared_ptr<Talignselection>& selection);

  Tbackgroundtask* task;
};

}  // namespace vemra
