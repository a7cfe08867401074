#pragma once
// The Hangle window ("Hangle Fourier shape analysis"): Fourier coefficients of
// the tangent-angle functions of closed outlines, one outline per selected
// row (hangle.h), with their starting points normalised on one harmonic or
// matched across all outlines (hanglematch.h); the "Shapes" tab redraws an
// outline from its first harmonics (hangleshape.h). The computation runs on
// a background task with progress and Stop; a stopped run leaves the window
// as it was.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>

#include "hangle.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class ThangleForm : public QWidget {
  Q_OBJECT

 public:
  explicit ThangleForm(QWidget* owner = nullptr);
  ~ThangleForm() override;

  // Takes the selection (a refused one leaves the window as it was), shows
  // the window and computes; "Shape:" is filled with the results.
  void execute();
  // Computes all rows with the current options, fills the table and draws.
  void compute();
  // Draws the chosen outline from its first "Modes:" harmonics.
  void drawshape();

  Tresultarea* results;
  QComboBox* startCombo;   // "Starting point normal.:"
  QComboBox* smoothCombo;  // "Smooth at least N times:"
  Tgrid* coeffGrid;
  QComboBox* shapeCombo;   // "Shape:"
  QSpinBox* modeSpin;      // "Modes:"
  QPushButton* graphsetButton;
  TpaintBox* shapeBox;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  grcontextP grc1;

  Thangleoutlines outlines;  // the outlines of the results shown
  Thangleresult coefficients;  // of the last computation
  bool computed = false;

 private:
  // Computes the outlines on the background task; fresh ones replace the
  // window's outlines with the results.
  void run(std::shared_ptr<const Thangleoutlines> selection, bool fresh);
  void adopt(const Thangleoutlines& fresh);
};

}  // namespace vemra
