#pragma once
// The "Ripley's K" window: K, L or L - d of a point pattern from two columns
// with the envelope of 400 random patterns computed on a background task;
// plot and "Numbers" table.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "pointpattern.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TripleyForm : public QWidget {
  Q_OBJECT

 public:
  explicit TripleyForm(QWidget* owner = nullptr);

  // Shows the window and computes on the selection, which replaces the
  // earlier points with the results (refusals keep the earlier points and
  // results); ignored while a computation runs.
  void execute();
  // Computes on the points with the area typed (the number of the area
  // shown stands for the area held, which it may not show exactly); ignored
  // while a computation runs.
  void compute();
  void columnsplot();
  void filltable();

  TcolumnsP columns;
  // The points, the area, the distances and K in the pattern's unit (the
  // plot, the table and the area box show them in the data's unit).
  Tpointpattern pattern;
  double A = 0;
  TarrayD dist, kd, kdlo, kdhi;  // [1..ripleybins]; the envelopes zero before the first hand-over

  Tplotframe frame;
  QComboBox* plotCombo;
  QComboBox* curveCombo;
  QCheckBox* confCheck;
  QLineEdit* areaEdit;
  QPushButton* computeButton;
  Tgrid* curvesGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // A selection taken by execute, held until its results are.
  struct Tripleyselection {
    TcolumnsP columns;
    Tpointpattern pattern;
  };
  // K of the points with the area, then the envelope on the task; the hand-back
  // commits them with the selection, when one is given. A stopped run keeps
  // what the window showed, and closes a window that showed nothing.
  void start(const Tpointpattern& points, double area, const std::shared_ptr<Tripleyselection>& selection);
};

}  // namespace vemra
