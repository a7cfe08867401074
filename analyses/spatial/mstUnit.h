#pragma once
// The "Minimal Spanning Tree analysis" window (distancehistogramwindow.h).

#include "distancehistogramwindow.h"

namespace vemra {

class TmstForm : public Tdistancehistogramform {
  Q_OBJECT

 public:
  explicit TmstForm(QWidget* owner = nullptr);
};

}  // namespace vemra
