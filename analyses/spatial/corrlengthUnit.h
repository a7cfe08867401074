#pragma once
// The "Correlation length analysis" window (distancehistogramwindow.h).

#include "distancehistogramwindow.h"

namespace vemra {

class TcorrlengthForm : public Tdistancehistogramform {
  Q_OBJECT

 public:
  explicit TcorrlengthForm(QWidget* owner = nullptr);
};

}  // namespace vemra
