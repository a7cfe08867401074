#pragma once
// The "Autocorrelation" window: the autocorrelation of each selected column
// at lags 0 .. half its length with an approximate 95 % band
// (correlogram.h), one graph for all columns and the "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "correlogram.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tgrid;

class TautocorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TautocorrForm(QWidget* owner = nullptr);

  // Takes the selection and shows its correlograms; a column without
  // variance closes the window after "Zero variance in column".
  void execute();
  void columnsplot();
  void filltable();

  TcolumnsP columns;
  Tautocorrelations acf;

  Tplotframe frame;
  QComboBox* plotCombo;
  QCheckBox* confCheck;
  Tgrid* correlationGrid;
};

}  // namespace vemra
