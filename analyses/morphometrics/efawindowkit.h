#pragma once
// What the elliptic Fourier PCA and allometric component windows share
// besides their deformation tab: the "Modes:" and "Invariant to
// rotation+start" options, read at each computation, and the coefficients of
// the held selection computed with them on the background task.

#include <QStringList>

#include <cstdint>
#include <functional>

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

// The options as a run takes them, read on the user-interface thread.
struct Tefachoice {
  std::int32_t modes = 20;
  bool rotinv = false;
};
Tefachoice efachoice(const Tefaoptions& options);

// The coefficients of the selection's outlines with the options, calling
// check (the stop point of the background task) after every block of
// `block` outlines. Empty when every outline succeeded; else the text of the
// failure's box: the outline routine's words ("Consecutive points identical -
// can not compute"), or "Error in EFA" for a failure without words.
QStringList efawindowcoefficients(const Tmyarray& selection, const Tefachoice& choice, std::int32_t block,
                                  const std::function<void()>& check, Tefacoefficients& found);

}  // namespace vemra
