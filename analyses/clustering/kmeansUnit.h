#pragma once
// The k-means window ("k-means clustering"): partitions the selected rows
// (missing cells replaced by their column means) into "Number of clusters:"
// clusters from rows drawn by the runtime generator, and shows each row's
// cluster with the within-group sum of squares, F, the percent of variance
// explained and the average silhouette width, the silhouette plot and the
// silhouette table. "Random seed:" set to a number restarts the generator
// from it, so the partition can be repeated; "None" continues its stream.
// The partition and its silhouettes are computed on the window's background
// task, which draws from its own copy of the generator.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

#include "kmeans.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tsilhouettetabs;
class Tstandardbuttons;

class TkmeansForm : public QWidget {
  Q_OBJECT

 public:
  explicit TkmeansForm(QWidget* owner = nullptr);

  // Takes the current selection, computes and shows the window.
  void execute();
  // Shows the partition of the run: the grid with the figures, and the
  // silhouettes.
  void fillgrid();
  void plotsilhouette();

  Tresultarea* results;
  Tgrid* kmeansGrid;
  QSpinBox* groupSpin;   // "Number of clusters:"
  QComboBox* seedCombo;  // "Random seed:": "None", "1" to "20"
  QPushButton* computeButton;
  QLabel* wgssLabel;
  QLabel* fLabel;
  QLabel* varLabel;
  QLabel* silLabel;
  Tsilhouettetabs* silhouette;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection, missing cells imputed
  std::int32_t n = 0, d = 0, nc = 0;
  Tkmeansresult result;
  TarrayD sil;

 private:
  // Partitions the selection into the number of clusters chosen on the
  // background task; the hand-back makes the selection and its partition
  // the window's.
  void run(std::shared_ptr<const Tmyarray> selection);
  // The held selection partitioned again, once a run going on has ended.
  void runall();
  void seedComboChange();
  // "Recompute" serves "None" alone, also once a run has enabled it again.
  void setcomputeenabled();
};

}  // namespace vemra
