#pragma once
// The stereoplot window ("Spherical data / stereoplot"): two columns of
// orientations on a lower-hemisphere net (sphericalplot.h), with the mean
// direction and Bingham's test of uniformity in the options column. What the
// plot shows of the data is computed on the window's background task; the
// check boxes redraw it.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "sphericalplot.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;

class TsphericalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsphericalForm(QWidget* owner = nullptr);

  // Takes the two selected columns when they pass the checks; the hand-back
  // of their analysis starts a new graph and draws. A refused selection
  // leaves the window as it was; raises the window while it computes.
  void execute();
  // The analysis of the held data with the format, projection and smoothing
  // chosen.
  void compute();
  // The plot of the held analysis with the check boxes' settings.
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
  Tbusystate* busy;

  // The complete pairs of the selection and their analysis; none before the
  // first hand-back.
  std::shared_ptr<const Tspheredata> data;
  Tspherelayout layout;

 private:
  // The analysis on the task, of the held data or (given) of a selection's;
  // the hand-back takes them with it.
  void start(std::shared_ptr<const Tspheredata> held, std::shared_ptr<const Tcolumns> selection);

  Tbackgroundtask* task;
};

}  // namespace vemra
