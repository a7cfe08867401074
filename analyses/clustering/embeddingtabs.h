#pragma once
// The two tabs of the UMAP and ISOMAP windows: "Scatter plot" (the row
// scores in a pannable, zoomable plot beside a panel of the window's own
// options, "Compute", the display check boxes and "Graph settings") and
// "Scores" (the coordinates as a grid). The display check boxes only draw
// the last result again, and wait while a computation runs.

#include <QObject>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "rowscoreplot.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;

class Tembeddingtabs : public QObject {
  Q_OBJECT

 public:
  // Adds the tabs to the window's result area; the bitmap starts at
  // width x height. replot is the window's plot routine.
  Tembeddingtabs(QWidget* window, Tresultarea* results, int width, int height, std::function<void()> replot);
  ~Tembeddingtabs() override;

  QVBoxLayout* options;  // the window's own options go here, above "Compute"
  TpaintBox* PaintBox1;
  QPushButton* recomputeButton;  // "Compute"
  QCheckBox* ellipsesCheck;
  QCheckBox* hullsCheck;
  QCheckBox* mstCheck;
  QCheckBox* rowlabelsCheck;
  QCheckBox* grouplabelsCheck;
  QCheckBox* legendCheck;
  QPushButton* graphsetButton;
  Tgrid* TMSFNCGrid1;
  grcontextP grc;  // made at the first plot

  // The replots asked for by the check boxes and the graph settings wait
  // for the end of a run of this busy state.
  void setbusy(Tbusystate* busy) { busy_ = busy; }

  // The grid: the row names, "Coord 1" and "Coord 2", and coords[r][1..2].
  void fillscores(const QStringList& names, const TarrayDD& coords, std::int32_t n);
  // The row-score plot of the points (x, y) with the check boxes' overlays.
  void columnsplot(const TarrayD& x, const TarrayD& y, const Tmyarray& data, const TarrayDD& dist);
  // Empties the grid and the plot.
  void clear();

 private:
  void replotwhenidle();

  QWidget* window_;
  std::function<void()> replot_;
  Tbusystate* busy_ = nullptr;
};

// The current selection for an ordination window, or nullptr after its
// message: at least 2 rows and 2 columns, at most 10000 rows (toomany is the
// window's message for more).
TmyarrayP fetchembedding(const QString& toomany);

}  // namespace vemra
