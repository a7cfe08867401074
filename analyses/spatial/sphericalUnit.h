#pragma once
// The stereoplot window ("Spherical data / stereoplot"): two columns of
// orientations on a lower-hemisphere net (sphericalplot.h), with the mean
// direction and Bingham's test of uniformity in the options column.

#include <QWidget>

#include <kit/plotframe.h>

#include "sphericalplot.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class TsphericalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsphericalForm(QWidget* owner = nullptr);

  // Takes the two selected columns when they pass the checks, starts a new
  // graph and draws; a refused selection leaves the window as it was.
  void execute();
  // The whole analysis and plot with the panel's settings.
  void columnsplot();

  Tplotframe frame;
  QComboBox* formatCombo;
  QComboBox* projectCombo;
  QComboBox* smoothCombo;
  QCheckBox* contourCheck;
  QCheckBox* mapCheck;
  QCheckBox* labelsCheck;
  QCheckBox* meanCheck;
  QCheckBox* planeCheck;
  QLabel* meanLabel;
  QLabel* sLabel;
  QLabel* ssLabel;
  QLabel* pLabel;

  Tspheredata data;  // the complete pairs of the selection, empty before
};

}  // namespace vemra
