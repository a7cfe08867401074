#pragma once
// The two-way ANOVA window ("Two-way ANOVA"): one data column analysed by two
// factors, the first and second group columns of the selection, in the
// design chosen below the tabs (twoanova), with the graph of cell means and
// Tukey's pairwise comparisons. A refused selection leaves the held
// selection and every result as they were; a window whose first run is
// refused stays hidden. A refused design stays chosen, without the tables of
// the design before.

#include <QWidget>

#include <numerics/records.h>

#include "twowayanova.h"

class QComboBox;

namespace vemra {

class Tgrid;
class Tmeanstab;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowayANOVAForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowayANOVAForm(QWidget* owner = nullptr);

  // Takes the current selection, analyses it and shows the window.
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

  // The selection and the analysis of the last successful run.
  TmyarrayP arr;
  Ttwowayanova result;

 private:
  // Analyses a new record (nullptr: the held one) with the chosen design and
  // view; on success the record and results become the window's and are
  // shown. False after a refusal, the window unchanged.
  bool twoanova(TmyarrayP fresh);
  void anovaComboChange();
  void posthocComboChange();

  bool tableshown_ = false;  // the text and the grid show the design chosen
};

}  // namespace vemra
