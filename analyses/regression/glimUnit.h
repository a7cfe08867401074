#pragma once
// The "Generalized linear model" window: one response column (y) on one
// predictor column (x), with a third column of binomial trials where one is
// selected; the tabs "Plot" (the data with the fitted curve, titled by its
// formula) and "Statistics". Changing the distribution or the link refits;
// a refit that fails keeps the previous fit, text and plot. A refused
// selection leaves the window as it was; a first fit that fails closes it.
// The fits run on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "glm.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;

class TglimForm : public QWidget {
  Q_OBJECT

 public:
  explicit TglimForm(QWidget* owner = nullptr);

  void execute();
  // Checks the values for the chosen model and fits them on the run; the
  // fit's results show at the hand-back once it converged. On a failure its
  // message shows and the previous results stay.
  void compute();
  void columnsplot();

  // The model the drop-downs choose ("Binomial" always with "Logit").
  Tglmmodel chosenmodel() const;

  std::shared_ptr<const Tcolumns> columns;  // the accepted selection
  Tglmdata data;      // its complete rows
  double minx = 0, maxx = 0;
  Tglmmodel model;    // the model of the fit shown
  Tglmfit fit;        // the fit shown
  bool fitted = false;

  Tplotframe frame;
  QComboBox* distribCombo;
  QComboBox* linkCombo;
  QCheckBox* labelsCheck;
  QCheckBox* flipCheck;
  TmarkupText* stats_HTMLText;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // Fits the sample with the chosen model on the run. With a new selection
  // (fresh), the window takes it with the fit, and closes when it fails.
  void startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tglmdata> sample);
  // The data of a selection, lined up row by row, into d, or the refusal's
  // message.
  QString glmdata(const Tcolumns& c, Tglmdata& d) const;
};

}  // namespace vemra
