#pragma once
// The "Nonlinear fit" window: one of ten model equations fitted to two
// selected columns (x, y), its parameters, R^2 and Akaike criterion beside
// the plot of the data and the curve (titled by the equation), and on
// request ("95% confidence") bootstrap intervals and a band. A refused model
// or failed fit leaves the previous fit on screen; a refused selection
// leaves the window as it was. The fit and its bootstrap run on the window's
// background task.

#include <QWidget>

#include <memory>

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
  // Fits the chosen model (and bootstraps it when "95% confidence" is
  // ticked) on the background task, the parameters, intervals and plot
  // following at the hand-back; a refusal shows its message, the previous
  // fit kept.
  void compute();
  void columnsplot();

  // The model of the first ticked radio button.
  Tnonlinmodel chosenmodel() const;

  std::shared_ptr<const Tcolumns> columns;  // the accepted selection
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
  // Fits on the run the held data, or a new selection's (fresh, with its
  // data). A new selection is taken with its fit; when its fit is refused,
  // the window keeps an earlier fit or else shows the new data unfitted.
  void startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tnonlindata> freshdata);
  // Takes the fit of the model, with the selection it belongs to when new,
  // and shows its parameters.
  void takefit(const std::shared_ptr<const Tcolumns>& fresh, const Tnonlindata* freshdata, Tnonlinmodel chosen,
               bool withoutconstant, Tnonlinfit found);
  void showparameters();
  void showintervals();
  // The intervals of the fit shown and its plot.
  void showfit();
  QLabel* captions[4];
};

}  // namespace vemra
