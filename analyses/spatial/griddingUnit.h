#pragma once
// The gridding window ("Gridding (spatial interpolation)"): scattered points
// (x, y, z) lose their first-order trend, their residuals get an empirical
// semivariogram with a fitted model, and "Compute" interpolates them onto a
// regular square grid (gridding.h), shown as a colour map with contours, as a
// table and with its leave-one-out cross-validation.
//
// A refused selection, and a computation that fails (a neighbourhood larger
// than the number of points, a singular spline or kriging system), leave the
// window's data, grid, map and tables as they were.
//
// Methods by file: griddingUnit.cpp (frame, execute, compute, semivariogram)
// and griddingUnitOutput.cpp (map, "Numbers" and "Cross validation").

#include <QWidget>

#include <cstdint>

#include <kit/semivariogramtab.h>
#include <graph/grcontext.h>
#include <numerics/records.h>

#include "gridcrop.h"
#include "gridding.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TgriddingForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgriddingForm(QWidget* owner = nullptr);
  ~TgriddingForm() override;

  // Takes the selection, removes the trend, bins the pairs, proposes the
  // model and shows the window; computes no grid. Ignored while busy.
  void execute();
  // "Compute": interpolates, adds the trend, cross-validates when asked and
  // shows the results. Ignored while busy.
  void compute();
  void semicolumnsplot();
  void optimButtonClick();
  void columnsplot();
  void fillnumbers();
  void fillcrossval();

  Tresultarea* results;
  // "Settings", every control of which the interpolation reads
  QWidget* settingsPanel;
  QRadioButton* inverseRadio;
  QRadioButton* splineRadio;
  QRadioButton* multiRadio;
  QRadioButton* krigingRadio;
  QSpinBox* nnNumber;
  QCheckBox* crossvalCheck;
  QPushButton* computeButton;
  QSpinBox* columnNumber;
  QSpinBox* rowNumber;
  // "Semivariogram"
  Tsemivariogramtab semitab;
  // "Plot"
  TpaintBox* mapBox;
  QCheckBox* dataCheck;
  QCheckBox* labelsCheck;
  QCheckBox* contourCheck;
  QCheckBox* convexCheck;
  QGroupBox* plotGroupBox;
  QRadioButton* valuesRadio;
  QRadioButton* stdRadio;
  QPushButton* graphsetButton2;
  // "Numbers", "Cross validation"
  Tgrid* numbersGrid;
  QLabel* mseLabel;
  Tgrid* crossvalGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  // The selection of the last accepted execute and what is prepared from it.
  TmyarrayP arr;
  Tgriddingpoints points;
  TarrayD arrzjack;  // [1..n] the leave-one-out estimates (zeros before any)
  TarrayD convexx, convexy;
  Tsemibins bins;
  std::int32_t binned = 0;     // the bin count of bins (0: to be binned)
  int semivarmodel = -1;       // the model of the last semivariogram plot
  // The grid of the last completed "Compute".
  TarrayDD grd, varians;
  Tgriddingsquare square;
  std::int32_t M = 0, N = 0;
  bool computed = false;
  bool resetcontour = true;
  grcontextP grc2;

 private:
  QWidget* settingspage();
  QWidget* plotpage();
  Tgriddingmethod method() const;
  // Bins the pairs again when the bin count has changed.
  void rebin();
  // The matrix the map and "Numbers" show: values or standard errors.
  const TarrayDD& shownmatrix() const;
  Tgridcells cells() const;
  // A finished interpolation: its failure's box, or its grid taken and shown.
  void showgrid(Tgriddingresult& r, const Tgriddingoptions& o);

  Tbackgroundtask* task;
};

}  // namespace vemra
