#pragma once
// The "LOESS smoothing" window: robust locally weighted smoothing of two
// selected columns (x, y), the smoothing factor typed or chosen by five-fold
// cross-validation, and with "Bootstrap" the 95% band of a residual
// bootstrap; tabs "Plot" and "Numbers". A refused selection leaves the
// window as it was.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "curvepairs.h"
#include "loess.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TloessForm : public QWidget {
  Q_OBJECT

 public:
  explicit TloessForm(QWidget* owner = nullptr);

  void execute();
  // Reads the factor (a text that is not a number keeps the previous one),
  // smooths, bootstraps on a background task when "Bootstrap" is ticked,
  // redraws and tabulates.
  void compute();
  void columnsplot();

  TcolumnsP columns;    // the accepted selection
  std::int32_t nomiss = 0;
  TarrayD vec1, vec2;   // [1..nomiss] the complete pairs sorted by x
  TarrayI orgpos;       // [1..nomiss] the value number of each sorted pair
  double smoothfact = 0.3;
  Tloessfit fit;
  bool haveboot = false;

  Tplotframe frame;
  Tbusystate* busy;
  Tbackgroundtask* task;
  QLineEdit* smoothEdit;
  QPushButton* computeButton;
  QPushButton* optimButton;
  QCheckBox* bootCheck;
  QCheckBox* pointsCheck;
  QCheckBox* labelsCheck;
  QCheckBox* flipCheck;
  Tgrid* fitGrid;

 private:
  void optimize();
  // The bootstrap limits of the fit found, on a background task; the fit
  // with them is shown at the end.
  void bootstrap(Tloessfit found);
  // Takes the fit (with its bootstrap limits when booted) and shows it.
  void showfit(Tloessfit& found, bool booted);
  void fillgrid();
};

}  // namespace vemra
