#pragma once
// The "Wavelets for unequally spaced data" window: the weighted wavelet
// Z-transform (wwz.h) of a series of times and values on a background task,
// shown as an image of log Z over time and frequency with its cone of
// influence, and as a table made on the task.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

// A finished transform with the grids it was computed on.
struct Twwzresult {
  std::int32_t ntau = 0, nfreq = 0;
  TarrayD tau, freq, coi;  // [1..ntau], [1..nfreq], [1..ntau]
  TarrayDD all;            // [1..ntau][1..nfreq] Z
  double first = 0, last = 0;  // the first and last time
  QString timename;        // the time column's name
};

class TwaveletunequalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwaveletunequalForm(QWidget* owner = nullptr);

  // Takes the two selected columns (refusals keep the earlier selection and
  // results), sorts and detrends the series (values on a line within
  // rounding leave exactly 0), shows the window and starts the transform;
  // while one runs, it brings the window to the front.
  void execute();
  void columnsplot();

  TcolumnsP columns;
  std::int32_t numdat = 0;
  TarrayD dt, dx;       // times and detrended values [1..numdat], sorted by time
  Twwzresult result;    // the results shown, replaced when a run hands back

  Tplotframe frame;
  QCheckBox* coiCheck;
  Tgrid* scalogramGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void compute();
};

}  // namespace vemra
