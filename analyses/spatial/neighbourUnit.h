#pragma once
// The "Nearest neighbours analysis" window: the Clark-Evans test of a point
// pattern from two columns, with a histogram of the nearest-neighbour
// distances beside the expected curve, the result text and a table of the
// distances and directions. The analysis and the table's texts are made on
// the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "neighbour.h"

class QComboBox;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;

class TneighbourForm : public QWidget {
  Q_OBJECT

 public:
  explicit TneighbourForm(QWidget* owner = nullptr);

  // Takes the selection (a refused one keeps the earlier points and
  // results), computes and shows; raises the window while it computes.
  void execute();
  // The analysis of the held points with the chosen area and edge
  // correction; "Zero area" leaves text, table and plot as they were.
  void compute();
  // The histogram with binsSpin's bins and the expected curve.
  void columnsplot();

  // The points of a selection as the analysis reads them.
  struct Tneighbourpoints {
    TcolumnsP columns;
    TarrayD vec1, vec2;
    std::int32_t N = 0;
  };
  std::shared_ptr<const Tneighbourpoints> points;  // those held; none before the first hand-back
  Tneighbour result;      // n = 0 until a computation succeeds
  double startbin = 0, endbin = 0;

  Tplotframe frame;
  QComboBox* areaCombo;
  QComboBox* edgeCombo;
  QSpinBox* binsSpin;
  TmarkupText* statisticsText;
  Tgrid* distanceGrid;
  Tbusystate* busy;

 private:
  // The analysis of the points on the task; the hand-back holds them with
  // the results, or keeps the results after "Zero area".
  void start(std::shared_ptr<const Tneighbourpoints> taken);

  Tbackgroundtask* task;
};

}  // namespace vemra
