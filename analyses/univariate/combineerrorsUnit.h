#pragma once
// The combine errors window ("Combine errors"): measurements of one quantity
// with their standard deviations combined into the inverse-variance weighted
// mean and its standard error, drawn as a histogram under the summed normal
// curves (combineerrors.h). A refused selection leaves the window with its
// selection, graph and results; nothing is written to the sheet.

#include <QWidget>

#include <graph/grcontext.h>

#include "combineerrors.h"

class QLabel;

namespace vemra {

class Thistogramcontrols;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TcombineerrorsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcombineerrorsForm(QWidget* owner = nullptr);
  ~TcombineerrorsForm() override;

  // Fetches and checks the selection, takes the complete rows, draws and
  // shows the window.
  void execute();
  // Computes the combined value and draws the plot with the histogram's
  // settings, then writes the settings used back into the controls (without
  // drawing again).
  void columnsplot();

  Tresultarea* results;
  TpaintBox* histogramBox;
  Thistogramcontrols* histogram;  // "Bins:", "Start:", "End:", "Flip axes"
  QLabel* meanLabel;
  QLabel* stdLabel;
  Tstandardbuttons* buttons;

  Tmeasurements data;  // the complete rows of the last accepted selection
  bool hasdata = false;
  grcontextP grc;
};

}  // namespace vemra
