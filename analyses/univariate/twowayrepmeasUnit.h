#pragma once
// The two-way repeated-measures ANOVA window ("Two-way repeated measures
// ANOVA"): one response column, factors A and B and the subject as three
// group columns, both factors within subjects (twowayrepmeas), with the graph
// of cell means. A refused selection leaves the held selection and results
// as they were; a window whose first run is refused stays hidden.

#include <QWidget>

#include <numerics/records.h>

#include "twowayrepmeas.h"

namespace vemra {

class Tmeanstab;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowayrepmeasForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowayrepmeasForm(QWidget* owner = nullptr);

  // Takes the current selection, analyses it and shows the window.
  void execute();
  // Rebuilds and renders the graph of means (the graph's plotcallback).
  void columnsplot();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tmeanstab* meanstab;
  Tstandardbuttons* buttons;

  // The selection and the analysis of the last successful run.
  TmyarrayP arr;
  Ttwowayrepmeas result;
};

}  // namespace vemra
