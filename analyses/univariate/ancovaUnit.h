#pragma once
// The one-way ANCOVA window ("One-way ANCOVA"): k groups of (x, y) pairs,
// selected as column pairs, compared by analysis of covariance (ancova),
// with the plot of each group's points and line and the table of group
// means, adjusted means and slopes. A refused selection leaves the held
// selection and results as they were; a window whose first run is refused
// stays hidden.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "ancova.h"

class QCheckBox;

namespace vemra {

class Tgrid;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TancovaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TancovaForm(QWidget* owner = nullptr);
  ~TancovaForm() override;

  // Takes the current selection, analyses it and shows the window.
  void execute();
  // Analyses the held selection again, writes the text and draws the plot
  // (the graph's plotcallback, and "Row labels").
  void columnsplot();

  Tresultarea* results;
  TmarkupText* ancova_HTMLText;
  TpaintBox* scatterBox;
  QCheckBox* labelsCheck;  // "Row labels"
  Tgrid* groupGrid;        // "Groups"
  Tstandardbuttons* buttons;

  // The selection and the analysis of the last successful run.
  TcolumnsP columns;
  Tancova result;
  grcontextP grc;

 private:
  QWidget* plotpage();
  void showresults();
  void filltable();
};

}  // namespace vemra
