#pragma once
// The "Multivariate linear regression (1 independent, n dependent)" window:
// the tabs "Plot" (one dependent against x with its line, chosen by
// "Variate"), "Statistics" (overall statistics and the MANOVA) and
// "Numbers" (slopes and intercepts, residuals or predictions). A refused
// selection leaves the window as it was; x without spread closes it. The
// fits run on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "linmultivar.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;

class TlinmultivarForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlinmultivarForm(QWidget* owner = nullptr);

  // Takes the current selection, fits every dependent on the run and shows
  // the window with them at the hand-back.
  void execute();
  // Draws the chosen dependent and shows its six values.
  void columnsplot();
  // Fills the grid with the table chosen in gridCombo.
  void filltable();

  std::shared_ptr<const Tmyarray> orgarr;  // the accepted selection
  Tmultivarresult result;  // its fits
  bool computed = false;

  Tplotframe frame;
  QComboBox* varCombo;
  QCheckBox* labelsCheck;
  QLabel *slopeLabel, *intLabel, *erraLabel, *errbLabel, *rLabel, *pLabel;
  TmarkupText* stat_HTMLText;
  QComboBox* gridCombo;
  Tgrid* tableGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
