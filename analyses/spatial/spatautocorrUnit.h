#pragma once
// The "Spatial autocorrelation" window: a Moran's I correlogram of z over
// the points (x, y) of three selected columns, plotted as Moran's I (with
// the p < 0.05 critical levels) or as pair counts against distance, and a
// table of the classes. The classes and the table's texts are made on the
// window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "spatautocorr.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TspatautocorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TspatautocorrForm(QWidget* owner = nullptr);

  // Fetches the selection into a temporary; a refused one keeps the earlier
  // data and results. Then the classes on the task, whose hand-back plots,
  // fills the table and shows; raises the window while it computes.
  void execute();
  // The classes of the held data with the number of bins set.
  void calcbins();
  void columnsplot();

  std::shared_ptr<const Tmyarray> arr;
  std::shared_ptr<const Tspatautocorrdata> data;  // none before the first hand-back
  Tspatautocorrbins bins;

  Tplotframe frame;
  QCheckBox* critCheck;
  QSpinBox* binsNumber;
  QRadioButton* moranRadio;
  QRadioButton* countsRadio;
  Tgrid* correlogramGrid;
  Tbusystate* busy;

 private:
  // The classes of data on the task (the rows of a selection first, when one
  // is given); the hand-back takes the selection with them.
  void start(std::shared_ptr<const Tspatautocorrdata> held, std::shared_ptr<const Tmyarray> selection);

  Tbackgroundtask* task;
};

}  // namespace vemra
