#pragma once
// The "Point alignments" window: the points of a two-dimensional pattern
// whose neighbours within a radius lie along a common axis, drawn with a line
// of twice the radius through each, and listed in a table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "pointalign.h"
#include "pointpattern.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tgrid;

class TpointalignForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpointalignForm(QWidget* owner = nullptr);

  // Takes the selection (a refused one keeps the earlier points and
  // results), proposes R = a tenth of the x extent and alpha = 0.1, computes,
  // plots and shows.
  void execute();
  // Reads radius and alpha ("Invalid value for ..." keeps the results) and
  // tests every eligible point.
  void compute();
  void columnsplot();
  void filltable();

  TcolumnsP columns;
  Tpointpattern pattern;
  Tpointalign found;
  double R = 0, alpha = 0.1;

  Tplotframe frame;
  QLineEdit* radiusEdit;
  QLineEdit* alphaEdit;
  QCheckBox* dispersionCheck;
  QPushButton* computeButton;
  Tgrid* alignmentGrid;
};

}  // namespace vemra
