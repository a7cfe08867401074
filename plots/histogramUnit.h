#pragma once
// The "Histogram" window: the selected columns, or one column split by its
// groups, as histograms over common bins (histogramplot.h) in the plot
// window frame, with the bin table on "Numbers". A refused selection keeps
// the window's selection, picture and numbers.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "histogramcontrols.h"
#include "histogramplot.h"

class QCheckBox;

namespace vemra {

class Tgrid;

class ThistogramForm : public QWidget {
  Q_OBJECT

 public:
  explicit ThistogramForm(QWidget* owner = nullptr);

  // Takes the current selection, sets bins, start and end from it, draws it
  // and shows the window.
  void execute();
  // Draws the held selection with the current settings.
  void columnsplot();
  // Refills the bin table.
  void fillgrid();

  Tplotframe frame;
  // "Bins:", "Start:", "End:", "Fit normal", "Kernel density", "Flip axes"
  // with the bins and range they hold.
  Thistogramcontrols* histogram;
  QCheckBox* confidenceCheck;   // "95% confidence"
  QCheckBox* bihistogramCheck;  // enabled with exactly two columns
  Tgrid* numbersGrid;

  TcolumnsP columns;  // the columns drawn
};

}  // namespace vemra
