#pragma once
// The "Discriminant analysis" window: canonical variates of the selected
// columns with the rows grouped by the first group column. "Plot" shows two
// canonical axes with the group overlays and an optional biplot, or with two
// groups the histograms of the two groups' scores on the single axis; the
// other tabs list the scores, the loadings ("C" or "WcovC"), the
// classification with its jackknifed column, the confusion matrix and the
// group centroids. A refused selection keeps the earlier one and its
// results; a failed classification or cross-validation empties what it
// could not compute. The analysis runs on the window's background task.

#include <QWidget>

#include <array>
#include <memory>

#include <kit/ordinationwindow.h>
#include <kit/plotframe.h>
#include <numerics/records.h>

#include "cva.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TdiscrimForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdiscrimForm(QWidget* owner = nullptr);

  void execute();

  Tplotframe frame;
  QComboBox* pc1Combo;
  QLabel* yAxisLabel;  // "Y axis:"
  QComboBox* pc2Combo;
  QLabel* binsLabel;
  QSpinBox* binsSpin;
  Toverlaychecks overlays;  // "95% ellipses", "Convex hulls", "Row labels", "Group labels", "Group legend"
  QCheckBox* biplotCheck;
  // The eigenvalue panel: row k - 1 holds the axis number, eigenvalue and
  // percent of axis k.
  std::array<QLabel*, 4> axisLabels, eLabels, pLabels;
  Tgrid* scoresGrid;  // "Scores"
  QRadioButton* matCRadio;
  QRadioButton* matWCRadio;
  Tgrid* loadingsGrid;    // "Loadings"
  Tgrid* classifierGrid;  // "Classifier"
  QCheckBox* jackCheck;
  QLabel* percLabel;
  Tgrid* confusionGrid;  // "Confusion matrix"
  Tgrid* centroidsGrid;  // "Centroids"
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // with its missing values imputed
  Tcvaresult result;
  std::int32_t numbins = 10;
  double startbin = 0.0, endbin = 0.0;
  bool computed = false;

  void columnsplot();

 private:
  // The run's boxes, then its selection and results taken and shown.
  void showrun(std::shared_ptr<const Tmyarray> selection, Tcvaresult& found);
  void setoptions();
  void seteigenvalues(std::int32_t ng);
  void sethistogram();
  void twogroupplot(grcontext& g);
  void scatterplot(grcontext& g);
  void fillscoretable();
  void filloadtable();
  void fillcentroidtable();
  void fillclasstable();
  void fillconfustable();
};

}  // namespace vemra
