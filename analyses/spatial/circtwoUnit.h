#pragma once
// The window "Circular analysis, two samples": the Watson-Williams and the
// Mardia-Watson-Wheeler tests on two columns of angles (circtwo.h).

#include "circtextwindow.h"

namespace vemra {

class TcirctwoForm : public Tcirctextwindow {
  Q_OBJECT

 public:
  explicit TcirctwoForm(QWidget* owner = nullptr);

  // Takes two columns of at least two values each; a refusal keeps what the
  // window holds.
  void execute();
  void compute() override;

  std::int32_t n1 = 0, n2 = 0;
};

}  // namespace vemra
