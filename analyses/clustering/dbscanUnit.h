#pragma once
// The DBSCAN window ("DBSCAN clustering"): density clusters and noise of the
// selected rows on the distances of the index chosen in "Similarity index",
// with "MinPts:" and "Epsilon:" preset from the selection, computed when
// "Compute" is pressed; it lists each row's cluster (-1 for noise) and draws
// the sorted k-distances that help to choose epsilon. The distances, the
// preset and the clustering are computed on the window's background task.

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TdbscanForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdbscanForm(QWidget* owner = nullptr);
  ~TdbscanForm() override;

  // Takes the current selection, presets MinPts and epsilon and shows the
  // window, which waits for "Compute"; the results of an earlier selection
  // are cleared.
  void execute();
  // Clusters the held selection with the current options ("Compute"); a
  // failed distance build changes nothing. Nothing while a run goes on.
  void compute();

  Tresultarea* results;
  Tgrid* dbscanGrid;
  QSpinBox* minptsNumber;             // "MinPts:"
  QDoubleSpinBox* epsilonNumberBox;   // "Epsilon:"
  Tdistancecombo* corrCombo;
  QPushButton* computeButton;
  QLabel* clustersLabel;  // "Clusters:"
  QLabel* noiseLabel;     // "Noise pts:"
  TpaintBox* kdistBox;
  QPushButton* graphsetButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;
  std::int32_t m = 0, n = 0;
  // The epsilon "Compute" takes: the preset as computed (within the box's
  // range), which the box shows with six decimals only (the distances of
  // data in units of 1E-10 are all below 0.000001), or the box's value once
  // it is changed.
  double runepsilon = 0;
  TarrayD kdistvec;  // the sorted k-distances of the last run
  grcontextP grc1;

 private:
  // epsilon := 0.1 x the largest distance between the selection's rows (0
  // after a failed build), computed on the background task; a new selection
  // becomes the window's at the hand-back, with MinPts preset and the
  // results of the last cleared.
  void preseteps(std::shared_ptr<const Tmyarray> selection);
  void takeselection(std::shared_ptr<const Tmyarray> selection);
  void columnsplot();
};

}  // namespace vemra
