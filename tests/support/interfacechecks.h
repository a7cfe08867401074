#pragma once
// The stop points (checkinterrupt, numerics/interrupt.h) that work reaches
// on the interface thread while f() runs. The render pass of a long display
// list and the long routines of the numerical library check now and then,
// so 0 over a command and its run's hand-back says that the hand-back drew
// and computed none of that there: it only took what its run had prepared.

#include <numerics/interrupt.h>

namespace vemra::test {

template <class Tf>
int interfacechecksduring(Tf&& f) {
  int count = 0;
  {
    const Tinterruptscope scope([&count] { ++count; });
    f();
  }
  return count;
}

}  // namespace vemra::test
