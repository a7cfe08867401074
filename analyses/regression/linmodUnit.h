#pragma once
// The linear fit window ("Linear fit"): straight lines fitted to one column
// against position or to pairs of columns by ordinary least squares, RMA,
// MA, robust or Prais-Winsten regression, with the tabs "Plot",
// "Statistics", "ANOVA", "Residuals", "Plot residuals", "Compare
// regressions" and "Prediction". A refused selection leaves the window's
// selection and results as they were. While a bootstrap runs, the options
// that would recompute do nothing and the window cannot be closed.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "linfitcompute.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TlinmodForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlinmodForm(QWidget* owner = nullptr);
  ~TlinmodForm() override;

  // Takes the current selection, fits its pairs and shows the window.
  void execute();
  // Fits the held selection again with the current options.
  void compute();
  void fillstats();
  void fillanova();
  void fillresidualstats();
  void columnsplot();
  void columnsplot2();

  Tresultarea* results;
  TpaintBox* fitBox;
  TpaintBox* residualBox;
  QRadioButton *OLSButton, *RMAButton, *MAButton, *RobustButton, *praisButton;
  QCheckBox *zeroCheck, *loglogCheck, *confidenceCheck, *bootconfCheck, *forecastCheck, *predictionsCheck,
      *labelsCheck;
  QLabel *slopeLabel, *intLabel;
  TmarkupText *stat_HTMLText, *anova_HTMLText, *res_HTMLText, *compare_HTMLText;
  QComboBox *pairCombo, *pairComboANOVA, *pairCombo2, *pairCombo3;
  QRadioButton *res_scatRadio, *res_histRadio;
  QCheckBox *normalCheck, *kernelCheck, *labelsCheck2;
  Tgrid* residualGrid;
  Tgrid* predictionGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  std::shared_ptr<const Tcolumns> columns;
  Tlinfitrun run;
  grcontextP grc, grc2;

 private:
  QWidget* plotpage();
  QWidget* residualplotpage();
  void addgraphsettings(QVBoxLayout* controls, grcontextP& graph);
  QWidget* pairpanel(QComboBox*& combo, QList<QWidget*>& pairwidgets, QWidget* above = nullptr);
  Tlinfitoptions options() const;
  void setoptionstates();
  // A finished run: its warnings, then its results in every tab.
  void showrun(Tlinfitrun& fresh);
  void fillresidualtable();
  void fillpredictiontable();
  void showpairselectors();
  // The pair chosen in a selector, from 1; 0 when none is.
  std::int32_t chosen(const QComboBox* combo) const;

  QList<QWidget*> pairwidgets_;  // the four selectors with their captions
  QList<QWidget*> slopewidgets_;  // "Slope:", "Intercept:" and their values
  Tbackgroundtask* task;
};

}  // namespace vemra
