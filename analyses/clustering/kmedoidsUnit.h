#pragma once
// The k-medoids window ("k-medoids clustering"): partitions the selected
// rows around "Number of clusters:" medoid rows (PAM) on the distances of
// the index chosen in "Similarity index", and shows each row's cluster, the
// total deviation, the average silhouette width, the silhouette plot and the
// silhouette table. Each change of the number or of the index computes
// again, on the background task; a distance build that fails keeps what the
// window showed.

#include <QWidget>

#include <numerics/records.h>

#include "kmedoids.h"

class QLabel;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class Tresultarea;
class Tsilhouettetabs;
class Tstandardbuttons;

class TkmedoidsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TkmedoidsForm(QWidget* owner = nullptr);

  // Takes the current selection, computes and shows the window once
  // computed; a failed distance build keeps the selection and results held
  // before.
  void execute();

  Tresultarea* results;
  Tgrid* kmedoidsGrid;
  QSpinBox* groupSpin;  // "Number of clusters:"
  Tdistancecombo* corrCombo;
  QLabel* wgssLabel;  // "Tot. dev:"
  QLabel* silLabel;   // "Av. silh.:"
  Tsilhouettetabs* silhouette;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;
  std::int32_t m = 0, nc = 0;
  Tkmedoidsresult result;
  TarrayD sil;

 private:
  // Builds the distances of the selection (the held one when fresh is
  // null), clusters on the background task and shows the results; a failed
  // build changes nothing.
  void run(TmyarrayP fresh);
  void plotsilhouette();

  Tbackgroundtask* task;
};

}  // namespace vemra
