#pragma once
// The Hangle window ("Hangle Fourier shape analysis"): Fourier coefficients of
// the tangent-angle functions of closed outlines, one outline per selected
// row (hangle.h), with their starting points normalised on one harmonic or
// matched across all outlines (hanglematch.h); the "Shapes" tab redraws an
// outline from its first harmonics (hangleshape.h).

#include <QElapsedTimer>
#include <QWidget>

#include <graph/grcontext.h>

#include "hangle.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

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

  // Takes the selection (a refused one leaves the window as it was), fills
  // "Shape:", shows the window and computes.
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
  grcontextP grc1;

  Thangleoutlines outlines;  // the selection's outlines
  Thangleresult coefficients;  // of the last computation
  bool computed = false;

 private:
  void filltable();
  // Lets the event loop run, at most every few milliseconds.
  void yieldtoevents();

  QElapsedTimer sinceevents_;
};

}  // namespace vemra
