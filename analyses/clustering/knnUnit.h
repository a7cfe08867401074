#pragma once
// The k-nearest neighbours window ("K-nearest neigbors classification"): the
// rows whose first group column reads "?" take the weighted majority group of
// their k nearest training rows under the chosen distance index (knn.h), with
// the leave-one-out score of the training rows.

#include <QWidget>

#include <numerics/records.h>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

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
  // Classifies the held selection again with the current options ("Recompute").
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

  // The selection classified; the window owns it.
  TmyarrayP arr;

 private:
  // Classifies a with k neighbours and shows the result; false, with the
  // results left as they were, when the distances cannot be computed.
  bool classifywith(const Tmyarray& a, int k);
};

}  // namespace vemra
