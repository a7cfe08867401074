#pragma once
// The "Autocorrelation" window: the autocorrelation of each selected column
// at lags 0 .. half its length with an approximate 95 % band
// (correlogram.h), one graph for all columns and the "Numbers" table,
// computed on the window's background task.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include <memory>

#include "correlogram.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TautocorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TautocorrForm(QWidget* owner = nullptr);

  // Takes the selection and computes; the hand-back shows its
  // correlograms, or closes the window after "Zero variance in column" when
  // a column has no variance.
  void execute();
  void columnsplot();
  void filltable();

  std::shared_ptr<const Tcolumns> columns;
  Tautocorrelations acf;

  Tplotframe frame;
  QComboBox* plotCombo;
  QCheckBox* confCheck;
  Tgrid* correlationGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
