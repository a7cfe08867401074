#pragma once
// The ISOMAP window ("ISOMAP"): places the selected rows in a plane so that
// their distances along the nearest-neighbour graph of the index chosen in
// "Similarity index" are kept, when "Compute" is pressed; "Scores" shows the
// unit eigenvector components, the scatter plot the principal coordinates
// (components times the root of their eigenvalue). The computation runs
// on the window's background task.

#include <QWidget>

#include <numerics/arrays.h>

class QSpinBox;

namespace vemra {

class Tbusystate;
class Tembeddingtabs;
class Tresultarea;
class Tstandardbuttons;

class TisomapForm : public QWidget {
  Q_OBJECT

 public:
  explicit TisomapForm(QWidget* owner = nullptr);

  // Takes the current selection, presets the neighbour count and shows the
  // window, which waits for "Compute"; earlier results are cleared.
  void execute();
  // The computation on the held selection; a failed distance build changes
  // nothing.
  void recompute();

  Tresultarea* results;
  Tembeddingtabs* scatter;  // with the selection, its distances and the scores
  QSpinBox* embednNumber;   // "Embed neighbors:"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
};

}  // namespace vemra
