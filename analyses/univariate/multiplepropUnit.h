#pragma once
// The multiple proportion window ("Multiple proportion CIs"): one percentage
// and its sample size per row, with the exact 95 % interval of each
// (multipleprop.h) as a table and a plot (multiplepropplot.h). A refused
// selection leaves the selection, table and plot of the last run.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "multipleprop.h"

class QCheckBox;

namespace vemra {

class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TmultiplepropForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmultiplepropForm(QWidget* owner = nullptr);
  ~TmultiplepropForm() override;

  // Fetches and checks the selection, computes the intervals, fills the
  // table, draws the plot and shows the window.
  void execute();
  // Draws the plot of the held results with the check boxes.
  void columnsplot();

  Tresultarea* results;
  TpaintBox* proportionBox;
  Tgrid* proportionGrid;
  QCheckBox* confidenceCheck;  // "95% confidence"
  QCheckBox* fenceCheck;       // "Connecting line"
  QCheckBox* flipCheck;        // "Flip axes"
  Tstandardbuttons* buttons;

  TmyarrayP arr;  // the selection of the last accepted run
  Tmultipleprop props;
  grcontextP grc;

 private:
  void filltable();
};

}  // namespace vemra
