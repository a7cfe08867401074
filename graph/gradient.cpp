/*
 * Maps a number to an opaque colour. gradientcolor passes the graph's settings to rampcolor, which
 * places the value in its range with rangefraction and turns that position into a colour with
 * schemecolor; the last scheme reads the viridis table through viridiscolor. No result depends on
 * an earlier call.
 */
#include "gradient.h"

#include <QRgb>

#include <cmath>

#include <numerics/roundingzero.h>

namespace vemra {

// The integer part of a non-negative component value.
static int T(double v) { return static_cast<int>(v); }

const QStringList& gradientschemenames() {
  static const QStringList names{QStringLiteral("Cold-hot"), QStringLiteral("Grayscale"), QStringLiteral("Flame"),
                                 QStringLiteral("Autumn"), QStringLiteral("Correlation"), QStringLiteral("Blue-yellow")};
  return names;
}

TalphaColor viridiscolor(int index) {
  const auto& e = viridis[index];
  return qRgb(T(255 * e[0]), T(255 * e[1]), T(255 * e[2]));
}

// The factors let a channel reach 255 at the end of its piece without passing it: 767.7 / 3 and
// 639.75 * 0.4 are both 255.9, cut to 255. In Correlation f = 0.25 gives pure red, 0.5 white and 1
// the dark blue (0, 0, 127).
TalphaColor schemecolor(int scheme, double f) {
  switch (scheme) {
    case 0:  // Cold-hot
      if (f < 1.0 / 3) return qRgb(0, T(767.7 * f), 255);
      if (f < 2.0 / 3) return qRgb(T(767.7 * (f - 1.0 / 3)), 255, T(767.7 * (2.0 / 3 - f)));
      return qRgb(255, T(767.7 * (1 - f)), 0);
    case 1: {  // Grayscale
      const int v = T(255.9 * (1 - f));
      return qRgb(v, v, v);
    }
    case 2:  // Flame
      if (f < 0.4) return qRgb(T(639.75 * f), 0, 50);
      if (f < 0.8) return qRgb(255, T(639.75 * (f - 0.4)), 50);
      return qRgb(255, 255, T(1025 * (f - 0.8) + 50));
    case 3:  // Autumn
      if (f < 0.5) return qRgb(T(200 * f + 155), 0, 0);
      return qRgb(255, T(511.8 * (f - 0.5)), 0);
    case 4:  // Correlation
      if (f < 0.25) return qRgb(T(512 * f + 127), 0, 0);
      if (f < 0.5) {
        const int v = T(1020 * (f - 0.25));
        return qRgb(255, v, v);
      }
      if (f < 0.75) {
        const int v = T(255 - 1020 * (f - 0.5));
        return qRgb(v, v, 255);
      }
      return qRgb(0, 0, T(255 - 512 * (f - 0.75)));
    case 5:  // Blue-yellow
      return viridiscolor(T(255 * f));
    default:
      return qRgb(0, 0, 0);
  }
}

TalphaColor rampcolor(int scheme, double value, double minimum, double maximum, bool inverted) {
  if (ismissing(value) || std::isnan(value)) return claWhite;
  double f = rangefraction(value, minimum, maximum);
  if (std::isnan(f)) return claWhite;
  // The NaN test has to come first: NaN would pass this clamp unchanged and has no int value.
  f = f < 0 ? 0 : f > 1 ? 1 : f;
  if (inverted) f = 1 - f;
  return schemecolor(scheme, f);
}

double rangefraction(double value, double minimum, double maximum) {
  // 3 in the range 2 to 6 gives 0.25; the 0.5 case also avoids dividing 0 by 0.
  return rangewithinrounding(minimum, maximum) ? 0.5 : (value - minimum) / (maximum - minimum);
}

TalphaColor gradientcolor(const grcontext& g, double value) {
  return rampcolor(g.colorscheme, value, g.colorscalemin, g.colorscalemax, g.invertgradient);
}

}  // namespace vemra
