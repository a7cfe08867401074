#pragma once
// The "Nonlinear fit" window: one of ten model equations fitted to two
// selected columns (x, y), its parameters, R^2 and Akaike criterion beside
// the plot of the data and the curve (titled by the equation), and on
// request ("95% confidence") bootstrap intervals and a band. A refused model
// or failed fit leaves the previous fit on screen; a refused selection
// leaves the window as it was.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "curvepairs.h"
#include "nonlinfit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;

class TnonlinearForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnonlinearForm(QWidget* owner = nullptr);

  void execute();
  // Fits the chosen model (and bootstraps it on a background task when "95%
  // confidence" is ticked, the intervals and plot following at its end):
  // false after the refusal's message, the previous fit kept.
  bool compute();
  void columnsplot();

  // The model of the first ticked radio button.
  Tnonlinmodel chosenmodel() const;

  TcolumnsP columns;  // the accepted selection
  Tnonlindata data;   // its complete pairs
  Tnonlinmodel model = Tnonlinmodel::linear;  // the fit shown
  bool zero = false;
  Tnonlinfit fit;
  Tcurveboot boot;
  bool fitted = false;
  bool hasboot = false;

  Tplotframe frame;
  Tbusystate* busy;
  Tbackgroundtask* task;
  QGroupBox* modelGroup;
  QRadioButton* RadioButton[nonlinmodelcount];
  QCheckBox* zeroCheck;
  QCheckBox* confCheck;
  QCheckBox* labelsCheck;
  QLabel* aLabel;
  QLabel* bLabel;
  QLabel* cLabel;
  QLabel* dLabel;
  QLabel* aconfLabel;
  QLabel* bconfLabel;
  QLabel* cconfLabel;
  QLabel* dconfLabel;
  QLabel* aicLabel;
  QLabel* R2Label;

 private:
  void addresultlabels();
  void showparameters();
  void showintervals();
  // The intervals of the fit shown and its plot.
  void showfit();
  QLabel* captions[4];
};

}  // namespace vemra
