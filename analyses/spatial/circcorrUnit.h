#pragma once
// The window "Circular correlation": the circular correlation coefficient of
// paired angles with the Jammalamadaka-SenGupta test (circtwo.h), computed on
// the window's background task.

#include "circtextwindow.h"

namespace vemra {

class TcirccorrForm : public Tcirctextwindow {
  Q_OBJECT

 public:
  explicit TcirccorrForm(QWidget* owner = nullptr);

  // Takes two equally long columns with at least two complete rows, the
  // pairs as both samples; a refusal keeps what the window holds. Raises the
  // window while it computes.
  void execute();
};

}  // namespace vemra
