#pragma once
// The "Ripley's K" window: K, L or L - d of a point pattern from two columns
// with the envelope of 400 random patterns computed on a background task;
// plot and "Numbers" table.

#include <QWidget>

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

  // Takes the selection (refusals keep the earlier points and results), shows
  // the window and computes; ignored while a computation runs.
  void execute();
  // K of the points with the area typed, then the envelope on the task;
  // ignored while one runs.
  void compute();
  void columnsplot();
  void filltable();

  TcolumnsP columns;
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
};

}  // namespace vemra
