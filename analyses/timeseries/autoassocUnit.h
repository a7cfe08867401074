#pragma once
// The "Autoassociation" window: the association of a sequence of nominal
// states with itself at lags 0 .. half its length, with chi-square or exact
// repetition-free p values computed on a background task (autoassoc.h),
// plot and "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "autoassoc.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TautoassocForm : public QWidget {
  Q_OBJECT

 public:
  explicit TautoassocForm(QWidget* owner = nullptr);

  // Takes one column (a refusal keeps the earlier selection and results),
  // shows its association at once and starts the p values. Ignored while a
  // computation runs.
  void execute();
  // Computes the p values on the background task: chi-square, or exact with
  // "No repetitions".
  void compute();
  void columnsplot();
  void filltable();
  bool processing() const;

  TcolumnsP columns;
  std::int32_t n = 0;  // cells of the column, missing ones included
  TarrayD vec;         // [1..n]
  Tautoassociation assoc;
  double totperm = 0;         // orderings counted by the last exact test
  bool exactoffered = false;  // "No repetitions" may be ticked

  Tplotframe frame;
  QComboBox* plotCombo;
  QCheckBox* confCheck;
  QCheckBox* norepCheck;
  QLabel* expLabel;
  Tgrid* associationGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
