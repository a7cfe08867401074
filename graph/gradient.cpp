#include "gradient.h"

#include <cmath>

namespace vemra {

// The integer part of a non-negative component value.
static int T(double v) { return static_cast<int>(v); }

struct Trgb {
  int r, g, b;
};

static Trgb schemecolor(int scheme, double f) {
  switch (scheme) {
    case 0:  // Cold-hot
      if (f < 1.0 / 3) return {0, T(767.7 * f), 255};
      if (f < 2.0 / 3) return {T(767.7 * (f - 1.0 / 3)), 255, T(767.7 * (2.0 / 3 - f))};
      return {255, T(767.7 * (1 - f)), 0};
    case 1: {  // Grayscale
      const int v = T(255.9 * (1 - f));
      return {v, v, v};
    }
    case 2:  // Flame
      if (f < 0.4) return {T(639.75 * f), 0, 50};
      if (f < 0.8) return {255, T(639.75 * (f - 0.4)), 50};
      return {255, 255, T(1025 * (f - 0.8) + 50)};
    case 3:  // Autumn
      if (f < 0.5) return {T(200 * f + 155), 0, 0};
      return {255, T(511.8 * (f - 0.5)), 0};
    case 4:  // Correlation
      if (f < 0.25) return {T(512 * f + 127), 0, 0};
      if (f < 0.5) {
        const int v = T(1020 * (f - 0.25));
        return {255, v, v};
      }
      if (f < 0.75) {
        const int v = T(255 - 1020 * (f - 0.5));
        return {v, v, 255};
      }
      return {0, 0, T(255 - 512 * (f - 0.75))};
    case 5: {  // Blue-yellow
      const auto& e = viridis[T(255 * f)];
      return {T(255 * e[0]), T(255 * e[1]), T(255 * e[2])};
    }
    default:
      return {0, 0, 0};
  }
}

TalphaColor gradientcolor(const grcontext& g, double value) {
  if (ismissing(value) || std::isnan(value)) return claWhite;
  double f = g.colorscalemax == g.colorscalemin
                 ? 0.5
                 : (value - g.colorscalemin) / (g.colorscalemax - g.colorscalemin);
  if (std::isnan(f)) return claWhite;
  f = f < 0 ? 0 : f > 1 ? 1 : f;
  if (g.invertgradient) f = 1 - f;
  const Trgb c = schemecolor(g.colorscheme, f);
  return 0xFF000000u + TalphaColor(c.r) * 65536 + TalphaColor(c.g) * 256 + TalphaColor(c.b);
}

}  // namespace vemra
