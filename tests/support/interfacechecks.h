#pragma once
// Counts the stop points (checkinterrupt, numerics/interrupt.h) that work
// reaches on the interface thread while it lives. The render pass of a long
// display list and the long routines of the numerical library check now and
// then, so a count of 0 over a run's hand-back says that the hand-back drew
// and computed none of that there: it only took what its run had prepared.

#include <numerics/interrupt.h>

namespace vemra::test {

class Tinterfacechecks {
 public:
  Tinterfacechecks() : scope_([this] { ++count_; }) {}
  int count() const { return count_; }

 private:
  int count_ = 0;
  Tinterruptscope scope_;
};

}  // namespace vemra::test
