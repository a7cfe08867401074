#pragma once
// The grain-size window ("Grain size analysis"): the sieve statistics of
// grainsize.h for every sample on the "Table" tab, the cumulative curves or
// bar charts on "Plots" and the gravel-mud-sand triangle on "Ternary plot"
// (grainsizeplots.h). The statistics are computed on the window's
// background task.

#include <QWidget>

#include <memory>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "grainsize.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TgrainsizeForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgrainsizeForm(QWidget* owner = nullptr);
  ~TgrainsizeForm() override;

  // Takes the current selection and checks and computes it on the run; the
  // hand-back fills the table, draws both plots and shows the window. A
  // refused one leaves it as it was.
  void execute();
  // The statistics of every sample into the table.
  void filltable();
  // Rebuild the "Plots" graph and the ternary graph.
  void columnsplot();
  void columnsplot2();

  Tresultarea* results;
  TpaintBox* distributionBox;
  TpaintBox* ternaryBox;
  Tgrid* grainGrid;
  QComboBox* sampleCombo;
  QRadioButton* cumulRadio;
  QRadioButton* histoRadio;
  QCheckBox* pointsCheck;
  QCheckBox* scaleCheck;
  QCheckBox* reverseCheck;
  QCheckBox* backgroundCheck;
  QPushButton* graphsetButton1;
  QCheckBox* finegridCheck;
  QCheckBox* labelsCheck;
  QCheckBox* densityCheck;
  QPushButton* graphsetButton2;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection
  TarrayD phi;                     // log2 of the mesh sizes (grainpsi)
  std::vector<Tgrainstats> stats;  // per sample, with the three percentages
  grcontextP grc1, grc2;
  bool ready = true;      // false while execute refills the sample list
  bool computed = false;  // the ternary plot draws nothing before

 private:
  QWidget* plotspage();
  QWidget* ternarypage();
};

}  // namespace vemra
