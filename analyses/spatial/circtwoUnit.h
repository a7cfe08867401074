#pragma once
// The window "Circular analysis, two samples": the Watson-Williams and the
// Mardia-Watson-Wheeler tests on two columns of angles (circtwo.h), computed
// on the window's background task.

#include "circtextwindow.h"

namespace vemra {

class TcirctwoForm : public Tcirctextwindow {
  Q_OBJECT

 public:
  explicit TcirctwoForm(QWidget* owner = nullptr);

  // Takes two columns of at least two values each; a refusal keeps what the
  // window holds. Raises the window while it computes.
  void execute();
};

}  // namespace vemra
