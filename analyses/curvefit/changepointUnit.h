#pragma once
// The "Change-point model" window: the change-point sampler (changepoint.h)
// run on the selection by "Compute", with the change-point histogram, the
// average model and the log-likelihood history as plot and table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "changepoint.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TchangepointForm : public QWidget {
  Q_OBJECT

 public:
  explicit TchangepointForm(QWidget* owner = nullptr);

  // Takes the selection and fills its gaps; computes nothing. A failed fetch
  // leaves the window without a selection.
  void execute();
  // Runs the sampler on the selection on a background task and shows its
  // results; the earlier results stay drawn until the run ends.
  void compute();
  void columnsplot();
  void filltable();

  TmyarrayP arr;              // the selection, gaps filled
  Tmyarray resultarr;         // the selection the results were computed from
  Tchangepoint result;
  bool computed = false;

  Tplotframe frame;
  QSpinBox* npointsNumber;
  QSpinBox* nsimNumber;
  QPushButton* computeButton;
  QLabel* nLabel;
  QRadioButton* cpRadio;
  QRadioButton* modelRadio;
  QRadioButton* historyRadio;
  QComboBox* varComboBox;
  QCheckBox* flipCheck;
  QCheckBox* xlabelsCheck;
  Tgrid* resultGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // The results of a run that has ended: the average count, plot and table.
  void showresults();
  void plotchangepoints(grcontext& g, bool flip);
  void plotmodel(grcontext& g, bool flip);
  void plothistory(grcontext& g);
};

}  // namespace vemra
