#pragma once
// The window "Circular analysis, one sample": a rose diagram or an arrow plot
// of one column of angles (circoneplot.h) and the one-sample statistics
// (circone.h) with the help persona's note on Rao's test. The computation
// runs on the background task; the plot options that stay usable meanwhile
// redraw once it has ended.

#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "circone.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace vemra {

class TmarkupText;
class TpaintBox;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;
class Tbackgroundtask;
class Tbusystate;

class TcirconeForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcirconeForm(QWidget* owner = nullptr);
  ~TcirconeForm() override;

  // Takes the selection (one column), computes, plots and shows the window.
  // A refused selection keeps the plot, the texts and the values.
  void execute();
  // Starts the whole computation on a column with the current check boxes;
  // its results are taken by the window and taken() follows, or stopped()
  // runs, with the earlier results kept, when the run was stopped.
  void recompute(const Tcolumn& values, const std::function<void()>& taken,
                 const std::function<void()>& stopped = {});
  // Builds and renders the plot of the held results.
  void columnsplot();

  Tresultarea* results;
  TpaintBox* plotBox;
  QRadioButton* roseRadio;
  QRadioButton* arrowRadio;
  QRadioButton* noneRadio;
  QRadioButton* coarseRadio;
  QRadioButton* fineRadio;
  QCheckBox* orientCheck;
  QCheckBox* geoCheck;
  QCheckBox* equalareaCheck;
  QCheckBox* meanCheck;
  QCheckBox* countsCheck;
  QCheckBox* kdeCheck;
  QSpinBox* plotbinsNumber;
  TmarkupText* statisticsText;
  Tpersona* persona;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TcolumnsP columns;
  Tcolumn* column = nullptr;
  Tcircone result;
  int error = 1;  // 0 once a computation has written its text
  grcontextP grc;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A plot option changed: redraw, once any computation has ended.
  void replotwhenidle();

  Tbackgroundtask* task;
};

}  // namespace vemra
