#pragma once
// The one-way PERMANOVA window ("One-way PERMANOVA"): opens on the selection
// without computing; "Compute" runs the test of permanova.h with the chosen
// index, permutation count and "Repeated measures" option, then the pairwise
// tests, both on the background task, and shows the result text and the
// pairwise grid. While it runs, "Close" and "Compute" are disabled, the
// window refuses to close and a new execute is ignored.

#include <kit/permutationwindow.h>
#include <numerics/distancechoices.h>
#include <numerics/permutation.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;

namespace vemra {

class Tgrid;

class TpermanovaForm : public Tpermutationwindow {
  Q_OBJECT

 public:
  explicit TpermanovaForm(QWidget* owner = nullptr);

  // The test on the held selection with the current settings.
  void compute() override;
  // The pairwise grid in the form the combo chooses.
  void fillstringgrid();

  QCheckBox* repmeasCheck;  // "Repeated measures"
  QComboBox* pairwiseCombo;
  Tgrid* pairGrid;

  Tpairwise pairs;         // the pairwise tests of the last run
  QStringList groupnames;  // the names of the groups tested

 private:
  // The pairwise tests after the main test of pg groups; a stopped run puts
  // back the summary `shown` before the run.
  void testpairs(const QString& shown, Tdistanceitem item, bool repeated, std::int32_t N, std::int32_t pg,
                 const Tmixedanswers& pairmixed);
};

}  // namespace vemra
