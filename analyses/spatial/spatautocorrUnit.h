#pragma once
// The "Spatial autocorrelation" window: a Moran's I correlogram of z over
// the points (x, y) of three selected columns, plotted as Moran's I (with
// the p < 0.05 critical levels) or as pair counts against distance, and a
// table of the classes.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "spatautocorr.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tgrid;

class TspatautocorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TspatautocorrForm(QWidget* owner = nullptr);

  // Fetches the selection into a temporary; a refused one keeps the earlier
  // data and results. Then calcbins, columnsplot, fillgrid and shows.
  void execute();
  void calcbins();
  void columnsplot();
  void fillgrid();

  TmyarrayP arr;
  Tspatautocorrdata data;
  Tspatautocorrbins bins;

  Tplotframe frame;
  QCheckBox* critCheck;
  QSpinBox* binsNumber;
  QRadioButton* moranRadio;
  QRadioButton* countsRadio;
  Tgrid* correlogramGrid;
};

}  // namespace vemra
