#pragma once
// The "Normal probability plot" window: each selected column, or one
// column's groups, against the normal order statistic medians (normprob.h)
// in the plot window frame, with the correlation coefficients beside the
// plot and the medians and values on "Numbers". A refused selection keeps
// the window's selection, picture and numbers.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

namespace vemra {

class Tgrid;
class TmarkupText;

class TnormprobForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnormprobForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws, lists and reports the held selection.
  void columnsplot();

  Tplotframe frame;
  TmarkupText* correlationText;  // the correlation coefficients
  Tgrid* numbersGrid;

  TcolumnsP columns;
  bool groupdata = false;  // the series are the groups of one column
};

}  // namespace vemra
