#pragma once
// The "Histogram" window: the selected columns, or one column split by its
// groups, as histograms over common bins (histogramplot.h) in the plot
// window frame, with the bin table on "Numbers". A refused selection keeps
// the window's selection, picture and numbers.

#include <QWidget>

#include <numerics/records.h>

#include "histogramplot.h"
#include "plotframe.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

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
  QSpinBox* binsSpin;    // "Bins:", 1 to 1000
  QLineEdit* startEdit;  // "Start:"
  QLineEdit* endEdit;    // "End:"
  QCheckBox* confidenceCheck;
  QCheckBox* normalCheck;
  QCheckBox* kernelCheck;
  QCheckBox* flipCheck;
  QCheckBox* bihistogramCheck;  // enabled with exactly two columns
  Tgrid* numbersGrid;

  TcolumnsP columns;  // the columns drawn
  int numbins = 2;
  double startbin = 0, endbin = 1;

 private:
  // A typed start or end: a number becomes the bound, other text is ignored.
  void boundedited(const QString& text, double& bound);
};

}  // namespace vemra
