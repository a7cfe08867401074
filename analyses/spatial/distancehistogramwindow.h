#pragma once
// The frame of the two distance-histogram windows ("Correlation length
// analysis" and "Minimal Spanning Tree analysis"): the observed histogram and
// mean of a point pattern against 999 random patterns computed on a
// background task; plot, the three value labels and the "Numbers" table.

#include <QStringList>
#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "distancehistogram.h"
#include "pointpattern.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

// How the two windows differ.
struct Tdistancewindowtraits {
  Tdistancestatistic statistic;
  QString caption, helppage;
  std::int32_t defaultbins;
  QStringList headers;  // the table's five column headers
};

class Tdistancehistogramform : public QWidget {
  Q_OBJECT

 public:
  Tdistancehistogramform(QWidget* owner, const Tdistancewindowtraits& traits);

  // Takes the selection (refusals keep the earlier points and results), resets
  // the bin count, shows the window and computes; ignored while busy.
  void execute();
  // The observed histogram with the bin count typed, then the random
  // patterns on the task; ignored while busy.
  void compute();
  void columnsplot();
  void filltable();

  const Tdistancewindowtraits kind;
  TcolumnsP columns;
  Tpointpattern pattern;  // in its unit
  std::int32_t bins;
  double observedmean = 0;  // in the data's unit, as dist and the envelope's csrmean
  TarrayD dist, observed;  // [1..bins] bin centres and observed counts
  Tdistanceenvelope envelope;  // empty before the first hand-over

  Tplotframe frame;
  QCheckBox* confCheck;
  QCheckBox* meanCheck;
  QCheckBox* residCheck;
  QLineEdit* binsEdit;
  QPushButton* computeButton;
  QLabel* distLabel;
  QLabel* expLabel;
  QLabel* pLabel;
  Tgrid* histogramGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
