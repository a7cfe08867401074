#pragma once
// The "ARMA models" window: an ARMA(p, q) model fitted to one column by
// exact maximum likelihood (arma.h), its log likelihood, Akaike's criterion,
// residuals and coefficients, and the intervention analysis of a step or
// pulse starting at one end of the fitted range (armaintervention.h).

#include <QWidget>

#include <cstdint>

#include <kit/plotframe.h>
#include <numerics/arrays.h>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
struct Tarmarun;

class TarmaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TarmaForm(QWidget* owner = nullptr);

  // Takes the selected column's present values (a refused selection keeps
  // the earlier series and results), fits the whole series and shows.
  void execute();
  // Fits the range firstsamp..lastsamp and runs the intervention analysis
  // on a background task (after the running one, if any); a refused or
  // failed fit keeps the earlier results.
  void compute();
  void columnsplot();
  void filltables();

  std::int32_t n = 0;
  TarrayD dat, e, indicator, alpha, beta, deltavec, sevec;
  std::int32_t firstsamp = 1, lastsamp = 0, p = 0, q = 0;

  Tplotframe frame;
  QSpinBox* pSpin;
  QSpinBox* qSpin;
  QLabel* lhoodLabel;
  QLabel* akaLabel;
  QCheckBox* dataCheck;
  QCheckBox* residualCheck;
  QSpinBox* firstnNumber;
  QSpinBox* lastnNumber;
  QRadioButton* stepRadio;   // "Step"
  QRadioButton* pulseRadio;  // "Pulse"
  QLabel* magLabel;
  QLabel* errLabel;
  QLabel* deltaLabel;
  QCheckBox* interventCheck;
  Tgrid* residualsGrid;
  Tgrid* coefficientsGrid;
  Tgrid* optimizationGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void firstnNumberChange();
  void lastnNumberChange();
  void setboxquietly(QSpinBox* box, int value);
  void clearlikelihood();
  void startcompute();
  void showresult(Tarmarun& run);
  bool updating_ = false;  // execute and the resets set boxes without recomputing
};

}  // namespace vemra
