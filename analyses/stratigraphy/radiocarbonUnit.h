#pragma once
// The window "Radiocarbon calibration": two selected columns, measured 14C
// ages and their 1-sigma errors, one sample per row, calibrated against
// IntCal20, Marine20 (with a reservoir offset) or SHCal20 (radiocarbon.h).
// "Calibration" tables mode, median and a 95 % percentile or level-set
// interval per sample; "Plot" draws the curve, the dating errors and the
// calendar densities of all samples. The calibration runs on the window's
// background task.

#include <QWidget>

#include <memory>
#include <vector>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "radiocarbon.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;

class TradiocarbonForm : public QWidget {
  Q_OBJECT

 public:
  explicit TradiocarbonForm(QWidget* owner = nullptr);

  // Takes the selection (exactly two columns), calibrates and shows the
  // window; a refused selection or reservoir offset keeps what it showed.
  void execute();
  // Calibrates every row with the current options on the background task,
  // then fills the table and rebuilds the plot (also the graph's rebuild
  // routine); asked during a run, once the run is over. An invalid
  // reservoir offset stops it before anything is changed.
  void recompute();
  // The two reservoir edits: 0 for an empty text or "-", else the number;
  // an invalid text shows its message and gives missingvalue.
  double get_deltaR();
  double get_sigma_deltaR();
  // The reservoir edits are enabled for "MarineCal20" only.
  void intcal20RadioChange();

  Tplotframe frame;
  QRadioButton* intcal20Radio;
  QRadioButton* marinecal20Radio;
  QRadioButton* shcal20Radio;
  QLineEdit* deltaREdit;
  QLineEdit* sigma_deltaREdit;
  QRadioButton* bp1950Radio;
  QRadioButton* bp2kRadio;
  QRadioButton* bceRadio;
  QRadioButton* percentileRadio;
  QRadioButton* levelsetRadio;
  QPushButton* computeButton;
  TmarkupText* refText;
  Tgrid* calibrationGrid;
  QCheckBox* gaussCheck;
  QCheckBox* curveCheck;
  QCheckBox* confCheck;
  QCheckBox* probCheck;

  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;

 private:
  // The run of recompute.
  void calibrate();
  // The calibrated samples in the table and the plot, with their drawing
  // made on the run.
  void showcalibration(const Tcalcurve& curve, const std::vector<Tcalibration>& samples,
                       std::vector<grobject>& drawn);
  Tcurvename curvename() const;
  Tcaloutput outputformat() const;
  // The reservoir offset and its error: 0 and 0 unless "MarineCal20" is
  // chosen; false after the message of an invalid edit.
  bool reservoiroffset(double& R, double& sR);
  void fillgrid(const std::vector<Tcalibration>& samples);
  void plotcurve(grcontext& g, const Tcalcurve& curve);
  void plotdatingerrors(grcontext& g);
};

}  // namespace vemra
