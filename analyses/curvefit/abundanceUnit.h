#pragma once
// The "Abundance distribution models" window: one species-abundance model
// (abundance.h) fitted to every selected sample, with its parameters, test,
// plot and "Numbers" table. The fits run on the window's background task.

#include <QWidget>

#include <memory>
#include <vector>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "abundance.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TabundanceForm : public QWidget {
  Q_OBJECT

 public:
  explicit TabundanceForm(QWidget* owner = nullptr);

  // Takes the selected samples (a refusal keeps the earlier ones), fits
  // them on the run, and at the hand-back fills the sample list and draws.
  void execute();
  // Fills the labels and the grid from the fits held and redraws; the
  // graph's plot callback.
  void columnsplot();

  std::shared_ptr<const Tcolumns> columns;
  Tabundancemodel model = abundgeometric;  // the model of the fits held
  std::vector<Tabundancefit> fits;         // sample k's at k - 1

  Tplotframe frame;
  QComboBox* modelCombo;
  QComboBox* sampleCombo;
  QCheckBox* logCheck;
  QLabel* firstParamLabel;
  QLabel* secondParamLabel;
  QLabel* chiSquareLabel;
  QLabel* pSameLabel;
  Tgrid* abundGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // Fits the chosen model to every sample on the run: the samples held, or
  // a new selection's (fresh), which the window takes with the fits.
  void startfits(std::shared_ptr<const Tcolumns> fresh);
  void plotsample(grcontext& g, const Tabundancefit& fit, Tabundancemodel model, TalphaColor colour, bool several);
  void fillsample(std::int32_t k, const Tabundancefit& fit, Tabundancemodel model);
  // The labels of the sample shown; returns why its test failed (empty when
  // it did not).
  QString labelsample(const Tabundancefit& fit, Tabundancemodel model);
};

}  // namespace vemra
