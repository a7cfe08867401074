#pragma once
// The one-way ANOSIM window ("One-way ANOSIM"): opens on the selection
// without computing; "Compute" runs the test of anosim.h with the chosen
// index and permutation count, then the pairwise tests, and shows the result
// text, the pairwise grid and box plots of the ranked distances between groups
// and within each group, both on the background task. While it runs, "Close"
// and "Compute" are disabled, the window refuses to close and a new execute
// is ignored.

#include <memory>
#include <vector>

#include <graph/grcontext.h>
#include <kit/permutationwindow.h>
#include <numerics/records.h>

#include "anosim.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vemra {

class Tgrid;
class TpaintBox;

class TanosimForm : public Tpermutationwindow {
  Q_OBJECT

 public:
  explicit TanosimForm(QWidget* owner = nullptr);
  ~TanosimForm() override;

  // The test on the held selection with the current settings.
  void compute() override;
  // The pairwise grid in the form the combo chooses.
  void fillstringgrid();
  // The box plot of the last test (nothing before one).
  void columnsplot();

  QComboBox* pairwiseCombo;
  Tgrid* pairGrid;
  TpaintBox* boxplotBox;
  QCheckBox* outlierCheck;
  QRadioButton* roundingRadio;
  QRadioButton* interpRadio;
  bool computed = false;       // the results below belong to the held selection
  Tpairwise pairs;             // the pairwise tests of the last run
  std::vector<TarrayD> boxes;  // its ranks between groups, then within each, ascending
  QStringList groupnames;      // the names of the groups tested
  grcontextP grc;

 private:
  QWidget* boxplotpage();
  void accepted() override;
  // The pairwise tests after the main test `tested`; a stopped run puts
  // back the summary `shown` before the run.
  void testpairs(const std::shared_ptr<const Tanosim>& tested, const QString& shown, Tdistanceitem item,
                 std::int32_t N, const Tmixedanswers& pairmixed);
};

}  // namespace vemra
