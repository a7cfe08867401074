#pragma once
// The multivariate dispersion window ("Multivariate dispersion"): computes the
// test of permdisp.h on execute and on "Recompute" with the chosen index and
// permutation count, and shows the analysis-of-variance text, the pairwise
// grid and a box plot of the distances to the group centroids. While it runs
// its buttons stay enabled, but "Recompute" and a new execute are ignored and
// the window refuses to close.

#include <graph/grcontext.h>
#include <kit/permutationwindow.h>
#include <numerics/records.h>

#include "permdisp.h"

class QComboBox;

namespace vemra {

class Tgrid;
class TpaintBox;

class TpermdispForm : public Tpermutationwindow {
  Q_OBJECT

 public:
  explicit TpermdispForm(QWidget* owner = nullptr);
  ~TpermdispForm() override;

  // The analysis of the held selection with the current settings.
  void compute() override;
  // The pairwise grid in the form the combo chooses.
  void fillstringgrid();
  // The box plot of the last test; a failed one shows its note instead.
  void columnsplot();

  QComboBox* pairwiseCombo;
  Tgrid* pairGrid;
  TpaintBox* boxplotBox;

  Tpermdisp result;        // the last test, with its failure
  QStringList groupnames;  // the names of its groups
  grcontextP grc;

 private:
  // The test's messages, then its results unless it was refused.
  void showtest(Tpermdisp& fresh);
};

}  // namespace vemra
