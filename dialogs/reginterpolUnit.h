#pragma once
// The window "Regular interpolation" (Transform > "Regular interpolation"):
// resamples the series of the selection (positions in the first column,
// values in the others) onto a regular grid of a new number of points or a
// new spacing (reginterpolate()), and replaces the selected block by it in
// the sheet the selection came from, growing the sheet when the series
// grows, as one undo step; then the window closes.

#include <QWidget>

#include <numerics/records.h>

#include "reginterpol.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class TreginterpolForm : public QWidget {
  Q_OBJECT

 public:
  explicit TreginterpolForm(QWidget* owner = nullptr);

  // Takes the current selection, fills the labels and boxes and shows the
  // window; a refused selection leaves a window already showing as it was.
  void execute();
  // "Apply" beside "New N:" and beside "New spacing:".
  void nButtonClick();
  void dtButtonClick();

  QLabel* nLabel;   // M
  QLabel* dtLabel;  // the mean spacing, 4 significant digits
  QRadioButton* nearestRadio;
  QRadioButton* linearRadio;
  QRadioButton* quadRadio;
  QRadioButton* sincRadio;  // "Antialiasing"
  QSpinBox* nNumber;
  QPushButton* nButton;
  QDoubleSpinBox* dtNumber;
  QPushButton* dtButton;
  QPushButton* closeButton;

  TmyarrayP arr;        // missing cells filled with column means
  Tseriesorder series;  // the positions sorted
  int sheet = 1;

 private:
  Tinterpolation method() const;
  // Resamples at newM points newdt apart, writes and closes.
  void compute(std::int32_t newM, double newdt);
};

}  // namespace vemra
