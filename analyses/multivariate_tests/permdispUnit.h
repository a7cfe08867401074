#pragma once
// The multivariate dispersion window ("Multivariate dispersion"): computes the
// test of permdisp.h on execute and on "Recompute" with the chosen index and
// permutation count, and shows the analysis-of-variance text, the pairwise
// grid and a box plot of the distances to the group centroids. While it runs
// its buttons stay enabled, but "Recompute" and a new execute are ignored and
// the window refuses to close.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "permdisp.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TpermdispForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpermdispForm(QWidget* owner = nullptr);
  ~TpermdispForm() override;

  // Takes the current selection when it passes the checks (a refused one
  // keeps what the window held), shows the window and computes.
  void execute();
  // The analysis of the held selection with the current settings.
  void compute();
  // The pairwise grid in the form the combo chooses.
  void fillstringgrid();
  // The box plot of the last test; a failed one shows its note instead.
  void columnsplot();

  Tresultarea* results;
  TmarkupText* summaryText;
  Tdistancecombo* corrCombo;
  QSpinBox* nNumber;
  QPushButton* recomputeButton;
  QComboBox* pairwiseCombo;
  Tgrid* pairGrid;
  TpaintBox* boxplotBox;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;           // the selection
  Tpermdisp result;        // the last test, with its failure
  QStringList groupnames;  // the names of its groups
  grcontextP grc;
};

}  // namespace vemra
