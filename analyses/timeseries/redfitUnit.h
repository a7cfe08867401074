#pragma once
// The "REDFIT spectral analysis" window: an unevenly sampled series tested
// against red noise (redfit.h). execute only loads the series; "Compute"
// runs the test on the user-interface thread, the window staying usable.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "redfit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TredfitForm : public QWidget {
  Q_OBJECT

 public:
  explicit TredfitForm(QWidget* owner = nullptr);

  // Loads and checks the selected series (a refusal keeps the series and
  // results held) and shows the window; ignored while a computation runs.
  void execute();
  // "Compute": the test with the current options; ignored while one runs.
  void compute();
  // The plot of the last complete result set and the checked lines.
  void columnsplot();
  void fillgrid();

  TcolumnsP columns;
  std::int32_t np = 0;
  TarrayD t, x;           // [1..np] times ascending and distinct, values centred
  Tredfitresult result;   // the result set shown (nout 0 before the first)

  Tplotframe frame;
  QComboBox* winCombo;
  QSpinBox* ofacSpinBox;
  QSpinBox* segSpinBox;
  QCheckBox* monteCheck;
  QPushButton* computeButton;
  QToolButton* significanceExpander;
  QCheckBox* AR1Check;
  QCheckBox* chi80Check;
  QCheckBox* chi90Check;
  QCheckBox* chi95Check;
  QCheckBox* chi99Check;
  QCheckBox* chicritCheck;
  QCheckBox* mc80Check;
  QCheckBox* mc90Check;
  QCheckBox* mc95Check;
  QCheckBox* mc99Check;
  QLabel* tauLabel;
  QLabel* bwLabel;
  QLabel* alLabel;
  QLabel* redtestCaption;   // "Red-noise test:"
  QWidget* runsCaption;     // "Runs:"
  QWidget* runsintCaption;  // "5% interval:"
  QLabel* runsLabel;
  QLabel* runsintLabel;
  Tgrid* spectrumGrid;
  Tbusystate* busy;

 private:
  void addoptions();
  void addlevelboxes();
  void addvaluelabels();
  void showresult();
  bool showtauwarnings(const Tredfitresult& found);
  void showruns(bool shown);

  Tbackgroundtask* task;
};

}  // namespace vemra
