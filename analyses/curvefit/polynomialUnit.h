#pragma once
// The "Polynomial fit" window: a polynomial of order 1 to 5 fitted to two
// selected columns (x, y), with the fit statistics beside the plot of the
// data and the curve, the tabs "Statistics" (coefficients, optional
// bootstrap intervals, the equation) and "Residuals". "95% confidence" adds
// the bootstrap band; "Flip axes" exchanges x and y of everything drawn. A
// refused selection leaves the window as it was; a first fit that fails
// closes it. The fit and its bootstrap run on the window's background task.

#include <QString>
#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "curvepairs.h"
#include "polyfit.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
struct Tpolylabels;

class TpolynomialForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpolynomialForm(QWidget* owner = nullptr);

  void execute();
  // Fits the order of the spin box (and bootstraps it when "95% confidence"
  // is ticked) on the background task, and shows the results at the
  // hand-back; when the decomposition failed, the text then reads FAILED and
  // the labels, plot and table stay unchanged.
  void compute();
  void columnsplot();

  std::shared_ptr<const Tcolumns> columns;  // the accepted selection
  Tcurvepairs pairs;   // its complete pairs
  double minx = 0, maxx = 0;
  std::int32_t order = 0;  // the order of the fit shown
  Tpolyfit fit;
  Tcurveboot boot;
  bool fitted = false;
  bool hasboot = false;  // the band belongs to the fit shown
  QString equation;

  Tplotframe frame;
  Tbusystate* busy;
  Tbackgroundtask* task;
  QSpinBox* orderSpin;
  QCheckBox* confCheck;
  QCheckBox* labelsCheck;
  QCheckBox* flipCheck;
  QLabel* chi2Label;
  QLabel* aiccLabel;
  QLabel* r2Label;
  QLabel* FLabel;
  QLabel* pLabel;
  TmarkupText* stats_HTMLText;
  Tgrid* residualGrid;

 private:
  // Fits on the run the held pairs, or a new selection's (fresh, with its
  // pairs), which the window takes with its fit and whose failure closes it.
  void startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tcurvepairs> freshpairs);
  // Takes a fit of order k, with the selection it belongs to when new, and
  // shows its labels; the labels' texts.
  Tpolylabels takefit(const std::shared_ptr<const Tcolumns>& fresh, const Tcurvepairs* freshpairs, std::int32_t k,
                      Tpolyfit found, QChar sep);
  // The statistics of the fit shown, its plot and its residuals.
  void showfit(const Tpolylabels& labels, QChar sep);
  void fillgrid();
};

}  // namespace vemra
