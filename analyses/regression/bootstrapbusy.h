#pragma once
// The regression bootstrap as a window runs it: under the window's busy state.

#include "regbootstrap.h"

namespace vemra {

class Tbusystate;

// Returns false at once, result untouched, while the window is busy.
// Otherwise the window is busy for the run (the controls its busy state
// disables, "RMA", "Zero intercept" and "Log-log" in the linear fit window,
// are disabled and the progress bar shows, letting the event loop run at the
// start and every 200 replicates), result receives the bootstrap, and true;
// a run stopped with "Stop" leaves result untouched and returns false.
bool busybootstrap(Tbusystate& busy, const TarrayD& x, const TarrayD& y, std::int32_t n, double a, double b,
                   Tlinemethod method, bool zero, Tregbootstrap& result);

}  // namespace vemra
