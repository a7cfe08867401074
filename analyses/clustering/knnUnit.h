#pragma once
// The k-nearest neighbours window ("K-nearest neigbors classification"): the
// rows whose first group column reads "?" take the weighted majority group of
// their k nearest training rows under the chosen distance index (knn.h), with
// the leave-one-out score of the training rows. The distances and the
// classification are computed on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/runoptions.h>
#include <numerics/records.h>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TknnForm : public QWidget {
  Q_OBJECT

 public:
  explicit TknnForm(QWidget* owner = nullptr);

  // Takes the current selection, classifies and shows the window. A refused
  // selection, or one whose distances cannot be computed, leaves the window
  // with what it held.
  void execute();
  // Classifies the held selection again with the current options
  // ("Recompute"); nothing while a run goes on.
  void compute();

  QSpinBox* kSpin;              // "Neighbors K:"
  Tdistancecombo* corrCombo;    // "Distance index"
  QRadioButton* noneRadio;      // "None"
  QRadioButton* inverseRadio;   // "Inverse"
  QRadioButton* dudaniRadio;    // "Dudani 1976"
  QRadioButton* gouRadio;       // "Gou et al."
  QPushButton* computeButton;   // "Recompute"
  QLabel* jackLabel;            // "% correct:"
  Tresultarea* results;
  Tgrid* knnGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  // "Neighbors K:", "Distance index" and the weighting.
  Trunoptions runoptions;

  // The selection classified.
  std::shared_ptr<const Tmyarray> arr;

 private:
  // Classifies the selection with the options read now (k at most maxk)
  // on the background task and shows the result; when the distances cannot
  // be computed the results stay as they were. A new selection, with its
  // largest k, becomes the window's once classified; the window shows in
  // any case.
  void classifywith(std::shared_ptr<const Tmyarray> selection, int maxk);
};

}  // namespace vemra
