#pragma once
// The "Cross correlation" window: the correlation of two selected columns
// at lags from minus to plus half the longer length, each with its p value
// (correlogram.h), plot and "Numbers" table, computed on the window's
// background task.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TcrosscorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcrosscorrForm(QWidget* owner = nullptr);

  // Takes two columns (a refusal keeps the earlier selection and results)
  // and computes; the hand-back shows their cross correlation.
  void execute();
  void columnsplot();
  void filltable();

  std::shared_ptr<const Tcolumns> columns;
  std::int32_t cn = 0;  // the largest lag
  TarrayD cvec, p;      // [k], k = 1..2 cn + 1: lag k - cn - 1

  Tplotframe frame;
  QComboBox* plotCombo;
  QCheckBox* confCheck;
  QLabel* lagLabel;
  Tgrid* correlationGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
