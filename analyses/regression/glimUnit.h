#pragma once
// The "Generalized linear model" window: one response column (y) on one
// predictor column (x), with a third column of binomial trials where one is
// selected; the tabs "Plot" (the data with the fitted curve, titled by its
// formula) and "Statistics". Changing the distribution or the link refits;
// a refit that fails keeps the previous fit, text and plot. A refused
// selection leaves the window as it was; a first fit that fails closes it.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "glm.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class TmarkupText;

class TglimForm : public QWidget {
  Q_OBJECT

 public:
  explicit TglimForm(QWidget* owner = nullptr);

  void execute();
  // Checks the values for the chosen model and fits them: true when the fit
  // converged and its results are shown. On a failure its message shows and
  // the previous results stay.
  bool compute();
  void columnsplot();

  // The model the drop-downs choose ("Binomial" always with "Logit").
  Tglmmodel chosenmodel() const;

  TcolumnsP columns;  // the accepted selection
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

 private:
  // The data of a selection, lined up row by row, into d, or the refusal's
  // message.
  QString glmdata(const Tcolumns& c, Tglmdata& d) const;
};

}  // namespace vemra
