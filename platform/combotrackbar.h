#pragma once
// A number edit with a track bar under it, the two showing one value: typing
// a number moves the bar, moving the bar writes the number. A window sets the
// range and the number of decimals (whole numbers 0 to 100 unless it says
// otherwise); the bar moves in steps of the last decimal.
//
//   auto* size = new Tcombotrackbar;             // "Bubble size", 0 to 100
//   connect(size, &Tcombotrackbar::valueChanged, this, [this] { columnsplot(); });

#include <QWidget>

class QDoubleSpinBox;
class QSlider;

namespace vemra {

class Tcombotrackbar : public QWidget {
  Q_OBJECT

 public:
  explicit Tcombotrackbar(QWidget* parent = nullptr);

  // The range and the decimals of the value; a value outside the new range
  // is moved to its nearer end.
  void setrange(double minimum, double maximum, int decimals = 0);
  double value() const;
  void setvalue(double v);

  QDoubleSpinBox* edit;
  QSlider* track;

 signals:
  // The value has changed, by typing, by the bar or by setvalue.
  void valueChanged(double value);

 private:
  double stepscale() const;  // bar positions per unit of the value
};

}  // namespace vemra
