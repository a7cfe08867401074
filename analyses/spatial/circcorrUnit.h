#pragma once
// The window "Circular correlation": the circular correlation coefficient of
// paired angles with the Jammalamadaka-SenGupta test (circtwo.h).

#include "circtextwindow.h"

namespace vemra {

class TcirccorrForm : public Tcirctextwindow {
  Q_OBJECT

 public:
  explicit TcirccorrForm(QWidget* owner = nullptr);

  // Takes two equally long columns with at least two complete rows; a
  // refusal keeps what the window holds.
  void execute();
  void compute() override;

  std::int32_t N = 0;
};

}  // namespace vemra
