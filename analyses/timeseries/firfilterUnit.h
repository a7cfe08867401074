#pragma once
// The "FIR filter" window: designs a linear-phase lowpass, highpass,
// bandpass or bandstop filter (firfilter.h) on every change of its boxes,
// shows its gain, impulse response or the filtered series, and filters the
// selected column on "Apply filter". It never writes to the sheet.

#include <QWidget>

#include <vector>

#include <kit/plotframe.h>
#include <numerics/arrays.h>

#include "firfilter.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tgrid;

class TfilterForm : public QWidget {
  Q_OBJECT

 public:
  explicit TfilterForm(QWidget* owner = nullptr);

  // Takes the selected column (a refusal keeps the earlier series and
  // design), resets the order and edges, designs, plots and shows the window.
  void execute();
  // The bands from the filter type (corrected edges written back), the
  // design and its gain curve, then the grid.
  void computeFilter();
  void filterData();
  void columnsplot();
  void fillgrid();

  QString name;                 // the column's name, the data plots' y title
  std::int32_t ndata = 0;
  TarrayD vec, vecout;          // 1-based: the series with gaps filled, and filtered
  std::int32_t tapn = 67;
  double startfreq = 0, endfreq = 0.1, transition = 0.02;
  Tfirdesign design;            // the taps and whether the exchange converged
  TarrayD hspec;                // 1-based gain at (k - 1) 0.5 / specN
  std::int32_t specN = 0;

  Tplotframe frame;
  QComboBox* filtertypeCombo;
  QDoubleSpinBox* fromSpin;
  QDoubleSpinBox* toSpin;
  QSpinBox* tapsSpin;
  QDoubleSpinBox* transSpin;
  QPushButton* applyButton;
  QComboBox* plotCombo;
  QCheckBox* flipCheck;
  Tgrid* responseGrid;

 private:
  void showvalues();
  void redesign();
  void warnifnotoptimal();
};

}  // namespace vemra
