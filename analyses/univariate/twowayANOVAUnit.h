#pragma once
// The two-way ANOVA window ("Two-way ANOVA"): one data column analysed by two
// factors, the first and second group columns of the selection, in the
// design chosen below the tabs (twoanova), with the graph of cell means and
// Tukey's pairwise comparisons, computed on the window's background task. A
// refused selection leaves the held selection and every result as they
// were; a window whose first run is refused stays hidden. A refused design
// stays chosen, without the tables of the design before.

#include <QWidget>

#include <functional>
#include <memory>

#include <numerics/records.h>

#include "twowayanova.h"

class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tmeanstab;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowayANOVAForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowayANOVAForm(QWidget* owner = nullptr);

  // Takes the current selection and analyses it on the task; the hand-back
  // shows the refusal, or the results and the window.
  void execute();
  // Rebuilds and renders the graph of means (the graph's plotcallback).
  void columnsplot();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tmeanstab* meanstab;
  QComboBox* posthocCombo;
  Tgrid* posthocGrid;
  QComboBox* anovaCombo;  // the design
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection and the analysis of the last successful run.
  std::shared_ptr<const Tmyarray> arr;
  Ttwowayanova result;

 private:
  // Analyses the record with the chosen design on the task; at the hand-back
  // an accepted record and its results become the window's and are shown
  // (a refusal is shown and leaves the window unchanged), then done(accepted).
  void twoanova(std::shared_ptr<const Tmyarray> selection, std::function<void(bool)> done);
  // The text and the post-hoc grid of the held results, in the view chosen.
  void showresults();
  void anovaComboChange();
  void posthocComboChange();

  bool tableshown_ = false;  // the text and the grid show the design chosen
};

}  // namespace vemra
