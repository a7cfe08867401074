#pragma once
// The "Kernel density map" window: the density of a point pattern from two
// columns on a grid of nodes, computed on a background task, shown as a
// colour map with contours, points, labels and group hulls, and as a table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "kerneldens2d.h"
#include "pointpattern.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class Tkerneldens2dForm : public QWidget {
  Q_OBJECT

 public:
  explicit Tkerneldens2dForm(QWidget* owner = nullptr);

  // Takes the selection (refusals keep the earlier points and grid), proposes
  // the radius and the area and shows the window; computes nothing.
  void execute();
  // Reads the settings and starts the density task; ignored while busy.
  void compute();
  // Draws the grid (nothing while busy or before a grid of these points).
  void columnsplot();
  void filltable();

  TcolumnsP columns;
  Tpointpattern pattern;
  TarrayD convexx, convexy;  // the points' convex hull
  TarrayI groups;            // [1..n] each point's group in the first group column
  TarrayCol colors;          // [1..n] each point's row colour
  QStringList labels;        // each point's row name
  bool computed = false;     // a grid of the current points is shown
  Tdensityarea area;          // the grid's area, as taken by the last "Compute"
  TarrayDD grid;
  std::int32_t M = 0, N = 0;  // rows and columns of grid

  Tplotframe frame;
  QComboBox* functionCombo;
  QLineEdit* radiusEdit;
  QSpinBox* columnNumberBox;
  QSpinBox* rowNumberBox;
  QLineEdit* xminEdit;
  QLineEdit* xmaxEdit;
  QLineEdit* yminEdit;
  QLineEdit* ymaxEdit;
  QPushButton* computeButton;
  QCheckBox* dataCheck;
  QCheckBox* labelsCheck;
  QCheckBox* convexhullCheck;
  QCheckBox* contourCheck;
  QCheckBox* cropCheck;
  Tgrid* densityGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void pointrows(const Tcolumns& c);
  void drawdensity();
};

}  // namespace vemra
