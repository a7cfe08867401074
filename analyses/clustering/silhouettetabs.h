#pragma once
// The two silhouette tabs of the k-means and k-medoids windows: "Silhouette"
// (the plot with "Row labels" and "Graph settings") and "Silh. table".

#include <QObject>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

class QCheckBox;
class QPushButton;

namespace vemra {

class Tgrid;
class TpaintBox;
class Tresultarea;

class Tsilhouettetabs : public QObject {
  Q_OBJECT

 public:
  // Adds the tabs to the window's result area. replot is the window's plot
  // routine (run by "Row labels" and by the graph settings); panzoom lets
  // the mouse pan and the wheel zoom the plot.
  Tsilhouettetabs(QWidget* window, Tresultarea* results, bool panzoom, std::function<void()> replot);
  ~Tsilhouettetabs() override;

  TpaintBox* silhouetteBox;     // 368 x 334 at creation
  QCheckBox* ylabelsCheck;  // "Row labels"
  QPushButton* graphsetButton;
  Tgrid* silhouetteGrid;
  grcontextP grc1;  // made at the first plot

  // Draws the silhouettes of the selection's rows in the clusters c with
  // widths sil and fills the table.
  void plotsilhouette(const Tmyarray& data, const TarrayI& c, std::int32_t nc, const TarrayD& sil);

 private:
  QWidget* window_;
  std::function<void()> replot_;
};

}  // namespace vemra
