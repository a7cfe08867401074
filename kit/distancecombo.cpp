#include "distancecombo.h"

namespace vemra {

Tdistancecombo::Tdistancecombo(QWidget* parent, Tdistancelist list) : QComboBox(parent), list_(list) {
  addItems(distancelist(list));  // the first item is selected
}

}  // namespace vemra
