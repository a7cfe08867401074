#pragma once
// The "Fit spiral" window: a logarithmic or Archimedean spiral fitted to the
// points of two selected columns (x, y) taken in row order along the spiral;
// the plot of the points, the centre and the curve, optionally extended
// inwards, and the "Numbers" text. A refused selection leaves the window as
// it was. The fit runs on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "curvepairs.h"
#include "spiral.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;

class TlogspiralForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlogspiralForm(QWidget* owner = nullptr);

  void execute();
  // Fits the checked spiral type from a new start on the run and shows the
  // results at the hand-back.
  void compute();
  void columnsplot();

  std::shared_ptr<const Tcolumns> columns;  // the accepted selection
  Tcurvepairs pairs;  // its complete rows in order
  Tspiraltype spirtype = Tspiraltype::logarithmic;
  Tspiralfit fit;
  bool computed = false;

  Tplotframe frame;
  QRadioButton* logRadioButton;
  QRadioButton* archimedesRadioButton;
  QCheckBox* labelsCheck;
  QCheckBox* extraCheck;
  QLabel* wLabel;
  TmarkupText* stat_HTMLText;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // Fits the held pairs, or a new selection's (fresh, with its pairs), which
  // the window takes with the fit.
  void startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tcurvepairs> freshpairs);
  void setlabels();
};

}  // namespace vemra
