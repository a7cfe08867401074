#pragma once
// The "XY graph" window: pairs of selected columns as scatter plots, drawn by
// xygraphplot() (xygraph.h) in the plot window frame. A refused selection
// keeps the window's selection, graph and settings.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "xygraph.h"

class QCheckBox;

namespace vemra {

class TgraphXYForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgraphXYForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  // "Plot style"
  QCheckBox* pointsCheck;
  QCheckBox* lineCheck;
  QCheckBox* silhouetteCheck;
  QCheckBox* logCheck;
  QCheckBox* avgCheck;
  QCheckBox* ellipseCheck;
  QCheckBox* convexCheck;
  QCheckBox* mstCheck;
  QCheckBox* labelsCheck;
  QCheckBox* grouplabelsCheck;
  QCheckBox* grouplegendCheck;
  QCheckBox* vankrevelenCheck;
  QCheckBox* flipCheck;
  QCheckBox* columnCheck;  // "Group by columns", enabled with more than one pair

  // The selection of the last accepted execute: pair k is columns 2k - 1, 2k.
  TcolumnsP columns;
  std::int32_t N2 = 0;  // the number of pairs

 private:
  Txyoptions options() const;
  // "Group legend" is off and disabled while "Group by columns" is checked.
  void columnCheckChange();
};

}  // namespace vemra
