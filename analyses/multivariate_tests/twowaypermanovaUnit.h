#pragma once
// The two-way PERMANOVA window ("Two-way PERMANOVA"): opens on a crossed
// design with replication without computing; "Compute" runs the test of
// twowaypermanova.h with the chosen index and permutation count and shows
// its table. While it runs, "Close" and "Compute" are disabled, the window
// refuses to close and a new execute is ignored.

#include <kit/permutationwindow.h>

namespace vemra {

class TtwowaypermanovaForm : public Tpermutationwindow {
  Q_OBJECT

 public:
  explicit TtwowaypermanovaForm(QWidget* owner = nullptr);

  // The test on the held selection with the current settings.
  void compute() override;
};

}  // namespace vemra
