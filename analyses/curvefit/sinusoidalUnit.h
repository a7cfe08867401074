#pragma once
// The "Sum-of-sinusoids fit" window: an offset and one to eight sinusoids of
// typed or searched periods fitted to two selected columns (x, y), with the
// amplitude and phase of each, the fit statistics, the plot of the data and
// the curve (or the components' line spectrum) and the "Residuals" table.
// "Plot style" and "Partials" never refit; "Compute" does. A refused
// selection leaves the window as it was; a first fit that fails closes it.

#include <QStringList>
#include <QWidget>

#include <functional>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "curvepairs.h"
#include "sinusoids.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TsinusoidalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsinusoidalForm(QWidget* owner = nullptr);

  void execute();
  // Fits with the current settings on a background task (searching the
  // periods with "Fit periods") and shows the results; then(outcome)
  // follows once the window is idle again: failed after "Need at least ..."
  // or a decomposition that failed, the earlier results then kept; stopped
  // when Stop ended the run, the periods and their edits then as they were
  // too.
  enum class Tfitrun { shown, failed, stopped };
  void compute(const std::function<void(Tfitrun)>& then = {});
  void columnsplot();

  TcolumnsP columns;  // the accepted selection
  Tcurvepairs pairs;  // its complete pairs
  Tsinemodel periods;  // the x range and the periods of the edits
  Tsinemodel model;    // the settings of the fit shown
  Tsinefit fit;
  bool fitted = false;

  Tplotframe frame;
  Tbusystate* busy;
  Tbackgroundtask* task;
  QComboBox* plotCombo;
  QComboBox* phaseCombo;
  QCheckBox* periodCheck;
  QComboBox* nCombo;
  QPushButton* computeButton;
  QLineEdit* Edit[sinemaxharmonics + 1];     // [1..8]
  QLabel* aLabel[sinemaxharmonics + 1];      // [1..8] amplitudes
  QLabel* phLabel[sinemaxharmonics + 1];     // [1..8] phases
  QLabel* constLabel;
  QLabel* chi2Label;
  QLabel* akaikeLabel;
  QLabel* r2Label;
  QLabel* pLabel;
  Tgrid* residualGrid;

 private:
  void addcomponentrows();
  void enablepartials();
  void showperiod(std::int32_t k);
  // The texts of the period edits, and putting them back.
  QStringList periodtexts() const;
  void setperiodtexts(const QStringList& texts);
  void readperiods(Tsinemodel& m) const;
  void showlabels();
  void fillgrid();
  // What a new selection replaces, put back when its first run is stopped.
  struct Theldfit {
    TcolumnsP columns;
    Tcurvepairs pairs;
    Tsinemodel periods;
    bool fitted;
    QStringList texts;
  };
  QLabel* rowLabel[sinemaxharmonics + 1];
};

}  // namespace vemra
