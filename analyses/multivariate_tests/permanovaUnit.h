#pragma once
// The one-way PERMANOVA window ("One-way PERMANOVA"): opens on the selection
// without computing; "Compute" runs the test of permanova.h with the chosen
// index, permutation count and "Repeated measures" option, then the pairwise
// tests, and shows the result text and the pairwise grid. While it runs,
// "Close" and "Compute" are disabled, the window refuses to close and a new
// execute is ignored.

#include <QWidget>

#include <numerics/permutation.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TpermanovaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpermanovaForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks (a refused one
  // keeps what the window held) and shows the window.
  void execute();
  // The test on the held selection with the current settings.
  void compute();
  // The pairwise grid in the form the combo chooses.
  void fillstringgrid();

  Tresultarea* results;
  TmarkupText* summaryText;
  Tdistancecombo* corrCombo;
  QSpinBox* nNumber;
  QCheckBox* repmeasCheck;  // "Repeated measures"
  QPushButton* recomputeButton;
  QComboBox* pairwiseCombo;
  Tgrid* pairGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;           // the selection
  Tpairwise pairs;         // the pairwise tests of the last run
  QStringList groupnames;  // the names of the groups tested
};

}  // namespace vemra
