#pragma once
// The "Percentile plot" window: the percentiles 1 to 100 of each selected
// column, or of one column's groups (percentiles.h), in the plot window
// frame, listed on "Numbers". A refused selection keeps the window's
// selection, picture and numbers.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QRadioButton;

namespace vemra {

class Tgrid;

class TpercentilesForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpercentilesForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws and lists the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QRadioButton* roundingRadio;  // "Method"
  QRadioButton* interpolRadio;
  QCheckBox* flipCheck;
  Tgrid* numbersGrid;

  TcolumnsP columns;
};

}  // namespace vemra
