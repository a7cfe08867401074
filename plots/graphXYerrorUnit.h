#pragma once
// The "XY graph with error bars" window: quadruples of selected columns (x,
// y, x error, y error) as scatter plots with error bars, drawn by
// xyerrorplot() (xyerrorgraph.h) in the plot window frame. A refused
// selection keeps the window's selection, graph and settings; a window not
// yet shown stays hidden.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "xyerrorgraph.h"

class QCheckBox;

namespace vemra {

class TgraphXYerrorForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgraphXYerrorForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  // "Plot style"
  QCheckBox* pointsCheck;
  QCheckBox* linesCheck;
  QCheckBox* ellipseCheck;
  QCheckBox* convexCheck;
  QCheckBox* mstCheck;
  QCheckBox* labelsCheck;
  QCheckBox* grouplabelsCheck;
  QCheckBox* flipCheck;

  // The selection of the last accepted execute: quadruple k is columns
  // 4k - 3 to 4k.
  TcolumnsP columns;
  std::int32_t N2 = 0;  // the number of quadruples

 private:
  Txyerroroptions options() const;
};

}  // namespace vemra
