#pragma once
// The "Two-way ANOSIM without replication" window: the two-way ANOSIM
// window's frame (twowayanosimUnit.h) on the test of one row per combination
// of levels (twowayanosimnorep.h).

#include "twowayanosimUnit.h"

namespace vemra {

class TtwowayanosimNorepForm : public Ttwowayanosimwindow {
  Q_OBJECT

 public:
  explicit TtwowayanosimNorepForm(QWidget* owner = nullptr);
};

}  // namespace vemra
