#pragma once
// The "Histogram" window: the selected columns, or one column split by its
// groups, as histograms over common bins (histogramplot.h) in the plot
// window frame, with the bin table on "Numbers". A selection's picture and
// table are made on the window's task (thousands of columns take seconds)
// and taken with the selection and its bins at the hand-back; a refused
// selection, or a run stopped, keeps the window's selection, picture and
// numbers.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "histogramcontrols.h"
#include "histogramplot.h"

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class ThistogramForm : public QWidget {
  Q_OBJECT

 public:
  explicit ThistogramForm(QWidget* owner = nullptr);

  // Takes the current selection, shows the window and draws the selection
  // on the window's task; bins, start and end are set from it at the
  // hand-back.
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
  Tbusystate* busy;

  std::shared_ptr<const Tcolumns> columns;  // the columns drawn

 private:
  struct Tdrawn;
  Thistogramoptions options() const;
  // Draws and tabulates the selection over bins (bins, start and end of o)
  // on the window's task, and takes it with its bins, picture and table at
  // the hand-back; fresh: a new selection.
  void draw(std::shared_ptr<const Tcolumns> selection, const Thistogramoptions& o, bool fresh);
  void setbins(const Tcolumns& selection, const Thistogramoptions& o);
  void shownospread();

  Tbackgroundtask* task;
};

}  // namespace vemra
