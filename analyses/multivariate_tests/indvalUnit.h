#pragma once
// The indicator species window ("Indicator species"): on execute the values
// and permutation p of indval.h for every group and column, shown as a table
// ("Numbers": IndVal, p, Bonferroni p, specificity or fidelity) and as a grid
// of circles, one per group and column, sized and coloured by IndVal on a
// colour scale from 0 to 100, with the cells of p above or below 0.05 crossed,
// left blank or boxed ("Plot"). The table's choice and the plot's options
// never recompute.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "indval.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TindvalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TindvalForm(QWidget* owner = nullptr);
  ~TindvalForm() override;

  // Takes the current selection when it passes the checks (a refused one
  // keeps what the window held), shows the window and computes on the
  // background task, then fills the table and the plot.
  void execute();
  // The table in the form valueCombo chooses.
  void fillgrid();
  // The circle grid with the chosen significance marks.
  void columnsplot();

  Tresultarea* results;
  QComboBox* valueCombo;
  Tgrid* indvalGrid;
  TpaintBox* circlesBox;
  QRadioButton* pnoneRadio;   // "None"
  QRadioButton* pcrossRadio;  // "p>0.05 crossed"
  QRadioButton* pblankRadio;  // "p>0.05 blank"
  QRadioButton* ppinkRadio;   // "p<0.05 boxed"
  QCheckBox* bonfCheck;       // "Bonferroni correction"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP arr;   // the selection
  Tindval result;  // its values
  grcontextP grc;

 private:
  QWidget* plotpage();
  // The p of group k and column j as the plot and the table's Bonferroni
  // view use it.
  double bonferroni(std::int32_t k, std::int32_t j) const;
};

}  // namespace vemra
