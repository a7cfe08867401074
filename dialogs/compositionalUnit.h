#pragma once
// The window "Compositional data" (Transform > "Compositional data
// transforms"): replaces the selected block by the additive, centred or
// isometric log-ratio transform of its rows (compositional()), with zeros
// replaced by the threshold first when the selection holds a zero. The
// results go over the selected cells of the sheet the selection came from,
// as one undo step, and the window closes.

#include <QWidget>

#include <numerics/records.h>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace vemra {

class TcompositionalForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcompositionalForm(QWidget* owner = nullptr);

  // Takes the current selection and shows the window; a selection with a
  // negative or missing value is refused (a window already showing keeps
  // the selection it holds).
  void execute();
  // Transforms, writes and closes.
  void computeButtonClick();
  // Takes the threshold typed into the box when it is positive.
  void zeroEditChange();

  QRadioButton* alrRadio;  // "Additive logratio (ALR)"
  QRadioButton* clrRadio;  // "Center logratio (CLR)"
  QRadioButton* ilrRadio;  // "Isometric logratio (ILR)"
  QDoubleSpinBox* zeroEdit;
  QPushButton* computeButton;  // "Transform"
  QPushButton* closeButton;
  QPushButton* helpButton;

  TmyarrayP arr;
  double zeroval = 0.01;
  bool haszero = false;
  int sheet = 1;
};

}  // namespace vemra
