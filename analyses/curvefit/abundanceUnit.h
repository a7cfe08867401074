#pragma once
// The "Abundance distribution models" window: one species-abundance model
// (abundance.h) fitted to every selected sample, with its parameters, test,
// plot and "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "abundance.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tgrid;

class TabundanceForm : public QWidget {
  Q_OBJECT

 public:
  explicit TabundanceForm(QWidget* owner = nullptr);

  // Takes the selected samples (a refusal keeps the earlier ones), fills the
  // sample list and draws.
  void execute();
  // Refits every sample with the chosen model, fills the labels and the
  // grid and redraws; the graph's plot callback.
  void columnsplot();

  TcolumnsP columns;

  Tplotframe frame;
  QComboBox* modelCombo;
  QComboBox* sampleCombo;
  QCheckBox* logCheck;
  QLabel* firstParamLabel;
  QLabel* secondParamLabel;
  QLabel* chiSquareLabel;
  QLabel* pSameLabel;
  Tgrid* abundGrid;

 private:
  void plotsample(grcontext& g, const Tabundancefit& fit, Tabundancemodel model, TalphaColor colour, bool several);
  void fillsample(std::int32_t k, const Tabundancefit& fit, Tabundancemodel model);
  // The labels of the sample shown; returns why its test failed (empty when
  // it did not).
  QString labelsample(const Tabundancefit& fit, Tabundancemodel model);
};

}  // namespace vemra
