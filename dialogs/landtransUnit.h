#pragma once
// The window "Transform landmarks" (Transform > Landmarks > "Transform
// (2D)"): centres the selected two-dimensional landmarks of all rows on their
// common mean, rotates and flips them (landtransform()), and writes them over
// the selected cells of the sheet the selection came from, as one undo step.
// Missing cells take their column's mean when the window opens. "OK" writes
// and closes the window.

#include <QWidget>

#include <numerics/records.h>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace vemra {

class TlandtransForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlandtransForm(QWidget* owner = nullptr);

  // Takes the current selection with its missing cells filled by column
  // means and shows the window.
  void execute();
  // "OK": transforms, writes and closes.
  void computeButtonClick();
  // The angle box is enabled exactly while "Arbitrary" is checked.
  void rotarbRadioChange();

  QRadioButton* rot0Radio;
  QRadioButton* rotm90Radio;
  QRadioButton* rot90Radio;
  QRadioButton* rot180Radio;
  QRadioButton* rotarbRadio;
  QDoubleSpinBox* rotNumber;
  QRadioButton* flipnoneRadio;
  QRadioButton* fliptopRadio;
  QRadioButton* flipleftRadio;
  QPushButton* computeButton;  // "OK"
  QPushButton* closeButton;

  TmyarrayP arr;
  int sheet = 1;
};

}  // namespace vemra
