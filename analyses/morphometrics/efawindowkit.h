#pragma once
// What the elliptic Fourier PCA and allometric component windows share
// besides their deformation tab: the "Modes:" and "Invariant to
// rotation+start" options, read at each computation, and the coefficients of
// the held selection computed with them.

#include <cstdint>

#include <numerics/records.h>

#include "efaoutlines.h"

class QCheckBox;
class QSpinBox;
class QVBoxLayout;

namespace vemra {

struct Tefaoptions {
  QSpinBox* modesSpin = nullptr;  // "Modes:", 4..40, 20
  QCheckBox* rotCheck = nullptr;  // "Invariant to rotation+start", off
};

// Puts the two options at the top of a Summary tab's option column.
Tefaoptions addefaoptions(QVBoxLayout* column);

// The coefficients of the selection's outlines with the options, letting the
// event loop run after every `yieldevery` outlines. False after
// "Consecutive points identical - can not compute" and "Error in EFA".
bool efawindowcoefficients(const Tmyarray& selection, const Tefaoptions& options, std::int32_t yieldevery,
                           Tefacoefficients& found);

}  // namespace vemra
