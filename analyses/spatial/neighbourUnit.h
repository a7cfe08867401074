#pragma once
// The "Nearest neighbours analysis" window: the Clark-Evans test of a point
// pattern from two columns, with a histogram of the nearest-neighbour
// distances beside the expected curve, the result text and a table of the
// distances and directions.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "neighbour.h"

class QComboBox;
class QSpinBox;

namespace vemra {

class Tgrid;
class TmarkupText;

class TneighbourForm : public QWidget {
  Q_OBJECT

 public:
  explicit TneighbourForm(QWidget* owner = nullptr);

  // Takes the selection (a refused one keeps the earlier points and
  // results), computes and shows.
  void execute();
  // The analysis with the chosen area and edge correction; "Zero area"
  // leaves text, table and plot as they were.
  void compute();
  // The histogram with binsSpin's bins and the expected curve.
  void columnsplot();

  TcolumnsP columns;
  TarrayD vec1, vec2;
  std::int32_t N = 0;
  Tneighbour result;      // n = 0 until a computation succeeds
  double startbin = 0, endbin = 0;

  Tplotframe frame;
  QComboBox* areaCombo;
  QComboBox* edgeCombo;
  QSpinBox* binsSpin;
  TmarkupText* statisticsText;
  Tgrid* distanceGrid;
};

}  // namespace vemra
