#pragma once
// The "Cross correlation" window: the correlation of two selected columns
// at lags from minus to plus half the longer length, each with its p value
// (correlogram.h), plot and "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tgrid;

class TcrosscorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcrosscorrForm(QWidget* owner = nullptr);

  // Takes two columns (a refusal keeps the earlier selection and results)
  // and shows their cross correlation.
  void execute();
  void columnsplot();
  void filltable();

  TcolumnsP columns;
  std::int32_t cn = 0;  // the largest lag
  TarrayD cvec, p;      // [k], k = 1..2 cn + 1: lag k - cn - 1

  Tplotframe frame;
  QComboBox* plotCombo;
  QCheckBox* confCheck;
  QLabel* lagLabel;
  Tgrid* correlationGrid;
};

}  // namespace vemra
