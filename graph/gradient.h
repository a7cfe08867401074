#pragma once
// The colour gradients of value-coloured objects (coloured circles, bubbles,
// matrix images, the colour bar): schemes 0 "Cold-hot", 1 "Grayscale",
// 2 "Flame", 3 "Autumn", 4 "Correlation", 5 "Blue-yellow".

#include <QStringList>

#include <array>

#include "grcontext.h"

namespace vemra {

// The opaque colour of a value between the graph's colorscalemin and
// colorscalemax in its colorscheme (inverted with invertgradient). A missing
// or non-numeric value gives white; a scheme number out of range gives black.
TalphaColor gradientcolor(const grcontext& g, double value);
// The same for a value between minimum and maximum in scheme 0 to 5: f =
// rangefraction(value, minimum, maximum), clamped to 0 to 1 and inverted on
// request, gives schemecolor(scheme, f).
TalphaColor rampcolor(int scheme, double value, double minimum, double maximum, bool inverted);
// The place of value in the range minimum..maximum,
// (value - minimum) / (maximum - minimum); 0.5 in a range without length,
// whose bounds are equal or equal within rounding (rangewithinrounding: a
// column of 0.3 and 0.1 + 0.2), so that such values take the middle of a
// colour or size scale as equal values do.
double rangefraction(double value, double minimum, double maximum);

// The names of schemes 0 to 5, as the lists of colour maps show them.
const QStringList& gradientschemenames();

// The opaque colour at position f (0 to 1) of scheme 0 to 5, each channel
// the integer part of the scheme's formula; a scheme out of range gives black.
TalphaColor schemecolor(int scheme, double f);

// The 256-entry viridis colour map of the "Blue-yellow" scheme.
extern const std::array<std::array<double, 3>, 256> viridis;
// Viridis entry `index` (0 to 255) as an opaque colour, each channel the
// integer part of 255 times the map's fraction.
TalphaColor viridiscolor(int index);

}  // namespace vemra
