#pragma once
// The "LOESS smoothing" window: robust locally weighted smoothing of two
// selected columns (x, y), the smoothing factor typed or chosen by five-fold
// cross-validation, and with "Bootstrap" the 95% band of a residual
// bootstrap; tabs "Plot" and "Numbers". The smooth, its band, its table and
// its plot are made on the window's task, where Stop ends them; a new
// selection and its smooth are taken together at the hand-back, so that a
// refused selection or a stopped run leaves the window as it was.

#include <QWidget>

#include <memory>

#include <graph/preparedpicture.h>
#include <kit/plotframe.h>
#include <numerics/records.h>

#include "curvepairs.h"
#include "loess.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vemra {

// What the plot shows besides the smooth: "Data points", "Labels", "Flip axes".
struct Tloessplotoptions {
  bool points = true, labels = false, flip = false;
  bool operator==(const Tloessplotoptions&) const = default;
};

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TloessForm : public QWidget {
  Q_OBJECT

 public:
  explicit TloessForm(QWidget* owner = nullptr);

  void execute();
  // Reads the factor (a text that is not a number keeps the previous one)
  // and smooths the pairs shown, with the bootstrap when "Bootstrap" is
  // ticked.
  void compute();
  void columnsplot();

  std::shared_ptr<const Tcolumns> columns;  // the accepted selection
  std::int32_t nomiss = 0;
  TarrayD vec1, vec2;   // [1..nomiss] the complete pairs sorted by x
  TarrayI orgpos;       // [1..nomiss] the value number of each sorted pair
  double smoothfact = 0.3;  // the factor of the smooth shown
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
  // The complete pairs of a selection sorted by x, what a run smooths.
  struct Tpairs {
    std::shared_ptr<const Tcolumns> columns;
    std::int32_t nomiss = 0;
    TarrayD vec1, vec2;
    TarrayI orgpos;
  };
  struct Tsmoothed;

  void optimize();
  Tpairs shownpairs() const;
  // Smooths the pairs with factor f on the window's task (with the bootstrap
  // band when boot), tabulates there, and at the hand-back takes the pairs,
  // the factor and the smooth and shows them; a fresh selection's factor is
  // written into the field then.
  void smooth(Tpairs pairs, double f, bool boot, bool fresh);
  void showsmoothed(const Tpairs& pairs, double f, Tsmoothed& smoothed);
  // Puts in the picture a run drew with the options `drawn`: drawn again,
  // on a run of its own, when the paint box was resized meanwhile, and at
  // once when an option changed.
  void showdrawn(Tpreparedpicture& picture, const Tloessplotoptions& drawn);
  // The smooth shown, drawn anew on the window's task.
  void redraw();
  Tloessplotoptions plotoptions() const;
};

}  // namespace vemra
