#pragma once
// The "Normal probability plot" window: each selected column, or one
// column's groups, against the normal order statistic medians (normprob.h)
// in the plot window frame, with the correlation coefficients beside the
// plot and the medians and values on "Numbers". A selection's picture and
// table are made on the window's task (thousands of columns take seconds)
// and taken with the selection at the hand-back; a refused selection, or a
// run stopped, keeps the window's selection, picture and numbers.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;

class TnormprobForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnormprobForm(QWidget* owner = nullptr);

  // Takes the current selection, shows the window and draws the selection
  // on the window's task.
  void execute();
  // Draws, lists and reports the held selection (a redraw of the graph).
  void columnsplot();

  Tplotframe frame;
  TmarkupText* correlationText;  // the correlation coefficients
  Tgrid* numbersGrid;
  Tbusystate* busy;

  std::shared_ptr<const Tcolumns> columns;
  bool groupdata = false;  // the series are the groups of one column

 private:
  struct Tdrawn;
  // Draws and tabulates the selection on the window's task and takes it with
  // its picture and table at the hand-back; fresh: a new selection.
  void draw(std::shared_ptr<const Tcolumns> selection, bool split, bool fresh);
  void showresult(const QString& text, bool zerospread);

  Tbackgroundtask* task;
};

}  // namespace vemra
