#pragma once
// The combo box in which a window offers the distance and similarity list
// (its corrCombo): filled with one of the lists of numerics/distancelist.h,
// the first item selected, and mapping the chosen position back to its item.

#include <QComboBox>

#include <numerics/distancelist.h>

namespace vemra {

class Tdistancecombo : public QComboBox {
 public:
  explicit Tdistancecombo(QWidget* parent = nullptr, Tdistancelist list = Tdistancelist::standard);

  // The item at the chosen position.
  Tdistanceitem item() const { return distanceitemat(currentIndex(), list_); }
  Tdistancelist list() const { return list_; }

 private:
  Tdistancelist list_;
};

}  // namespace vemra
