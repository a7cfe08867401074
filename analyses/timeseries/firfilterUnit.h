#pragma once
// The "FIR filter" window: designs a linear-phase lowpass, highpass,
// bandpass or bandstop filter (firfilter.h) on every change of its boxes,
// shows its gain, impulse response or the filtered series, and filters the
// selected column on "Apply filter". Designs and filtering run on the
// window's background task; a box changed while one runs designs again after
// it. It never writes to the sheet.

#include <QWidget>

#include <memory>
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

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TfilterForm : public QWidget {
  Q_OBJECT

 public:
  explicit TfilterForm(QWidget* owner = nullptr);

  // Takes the selected column (a refusal keeps the earlier series and
  // design), resets the order and edges and designs; the hand-back plots
  // and shows the window.
  void execute();
  // The bands from the filter type (corrected edges written back), then the
  // design and its gain curve on the task; the hand-back fills the grid and,
  // where the plot shows the filter, plots.
  void computeFilter();
  // "Apply filter": the series filtered on the task.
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
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void showvalues();
  // A series taken by execute, the window's from the hand-back of its design.
  struct Tfirseries {
    QString name;
    std::int32_t n = 0;
    TarrayD values;  // [1..n], gaps filled
  };
  // Designs on the task for the fresh series, or for the series shown when
  // there is none; the hand-back shows the window.
  void startdesign(std::shared_ptr<Tfirseries> fresh);
  void warnifnotoptimal();
  std::int32_t designtaps() const;
};

}  // namespace vemra
