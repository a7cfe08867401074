/*
 * Runs the regression bootstrap under a window's busy state, collecting into a local result that
 * reaches the caller only when the run returns true.
 */
#include "bootstrapbusy.h"

#include <kit/windowkit.h>

namespace vemra {

bool busybootstrap(Tbusystate& busy, const TarrayD& x, const TarrayD& y, std::int32_t n, double a, double b,
                   Tlinemethod method, bool zero, Tregbootstrap& result) {
  if (busy.processing()) return false;
  Tregbootstrap found;
  if (!busy.run([&] { found = bootstrap(x, y, n, a, b, method, zero, [&busy](int percent) { busy.progress(percent); }); }))
    return false;
  result = std::move(found);
  return true;
}

}  // namespace vemra
