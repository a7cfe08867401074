#pragma once
// The k-means window ("k-means clustering"): partitions the selected rows
// (missing cells replaced by their column means) into "Number of clusters:"
// clusters from rows drawn by the runtime generator, and shows each row's
// cluster with the within-group sum of squares, F, the percent of variance
// explained and the average silhouette width, the silhouette plot and the
// silhouette table. "Random seed:" set to a number restarts the generator
// from it, so the partition can be repeated; "None" continues its stream.

#include <QWidget>

#include <numerics/records.h>

#include "kmeans.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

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

  // The four routines of a run, in this order.
  void compute();
  void computesilhouette();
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

  TmyarrayP arr;  // the selection, missing cells imputed
  std::int32_t n = 0, d = 0, nc = 0;
  Tkmeansresult result;
  TarrayD sil;

 private:
  void runall();
  void seedComboChange();
};

}  // namespace vemra
