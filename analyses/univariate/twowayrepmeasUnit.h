#pragma once
// The two-way repeated-measures ANOVA window ("Two-way repeated measures
// ANOVA"): one response column, factors A and B and the subject as three
// group columns, both factors within subjects (twowayrepmeas), with the graph
// of cell means, computed on the window's background task. A refused
// selection leaves the held selection and results as they were; a window
// whose first run is refused stays hidden.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

#include "twowayrepmeas.h"

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tmeanstab;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowayrepmeasForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowayrepmeasForm(QWidget* owner = nullptr);

  // Takes the current selection and analyses it on the task; the hand-back
  // shows the refusal, or the results and the window.
  void execute();
  // Rebuilds and renders the graph of means (the graph's plotcallback).
  void columnsplot();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tmeanstab* meanstab;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection and the analysis of the last successful run.
  std::shared_ptr<const Tmyarray> arr;
  Ttwowayrepmeas result;
};

}  // namespace vemra
