#pragma once
// The "Smoothing spline" window: de Boor's cubic smoothing spline of x-y
// data with standard errors of y, its values at given x, the smoothing
// factor typed or chosen by leave-one-out cross-validation, and a 95 %
// bootstrap band that scatters the points by their errors in x and y; tabs
// "Plot", "Given points" and "Interpolations". A refused selection, a
// stalled fit and a failed bootstrap leave the window as it was. The fits,
// the optimization and the bootstrap run on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>
#include <numerics/runtimerandom.h>

#include "splineboot.h"
#include "splinepoints.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TdeboorForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdeboorForm(QWidget* owner = nullptr);

  void execute();
  // The spline of `factor`, fitted on the run, redrawn and tabulated at the
  // hand-back; a fit that stalls shows "Smoothing spline failed", the curve
  // shown and the factor kept.
  void compute(double factor);
  void bootstrap();
  void columnsplot();

  std::shared_ptr<const Tcolumns> columns;  // the accepted selection
  Tsplinepoints points;
  Tsplinecurve curve;
  double smoothfactor = 1;
  Tsplineboot boot;
  bool haveboot = false;
  Tgasdev gasdevcache;  // the normal deviates' cache, cleared by execute

  Tplotframe frame;
  Tbusystate* busy;
  Tbackgroundtask* task;
  QLineEdit* smoothEdit;
  QPushButton* computeButton;
  QPushButton* crossvalButton;
  QCheckBox* monotoneCheck;
  QPushButton* bootstrapButton;
  QCheckBox* confCheck;
  QCheckBox* pointsCheck;
  QCheckBox* labelsCheck;
  QCheckBox* errorbarCheck;
  QCheckBox* flipCheck;
  Tgrid* givenGrid;          // "Given points"
  Tgrid* interpolationGrid;  // "Interpolations"

 private:
  void computeButtonClick();
  // "Optimize smoothing": the cross-validated factor, found on a background
  // task that shows its progress and can be stopped, into "Smooth:" and the
  // curve.
  void crossvalButtonClick();
  // The optimization's controls are offered with three points or more.
  void offeroptimization();
  void plotcurve(grcontext& g, bool flip);
  void ploterrorbars(grcontext& g, bool flip);
  void fillgrid();
};

}  // namespace vemra
