#include "grouppalette.h"

#include <QRgb>

#include <numerics/truncate.h>

#include "gradient.h"

namespace vemra {

namespace {

constexpr TalphaColor pastels[] = {0xFF1B9E77u, 0xFFD95F02u, 0xFF7570B3u, 0xFFE7298Au,
                                   0xFF66A61Eu, 0xFFE6AB02u, 0xFFA6761Du, 0xFF666666u};
// Blue, red, dark gray, green, cyan, purple, lime, olive, maroon, magenta,
// navy, teal, yellow, gray, sky blue, silver, orange, brown, pink, light sea
// green, black, dark red, dark green, tan.
constexpr TalphaColor primaries[] = {
    0xFF0000FFu, 0xFFFF0000u, 0xFFA9A9A9u, 0xFF008000u, 0xFF00FFFFu, 0xFF800080u,
    0xFF00FF00u, 0xFF808000u, 0xFF800000u, 0xFFFF00FFu, 0xFF000080u, 0xFF008080u,
    0xFFFFFF00u, 0xFF808080u, 0xFF87CEEBu, 0xFFC0C0C0u, 0xFFFFA500u, 0xFFA52A2Au,
    0xFFFFC0CBu, 0xFF20B2AAu, 0xFF000000u, 0xFF8B0000u, 0xFF006400u, 0xFFD2B48Cu};

TalphaColor blueyellow(int c, int n) {
  return viridiscolor(n == 1 ? 128 : int(truncate((c + 0.5) * 255 / n)));
}

TalphaColor gray(int c, int n) {
  const int level = int(200 - truncate(double(c) / n * 150));
  return qRgb(level, level, level);
}

}  // namespace

void grouppalette(TarrayCol& colours, int n, int scheme) {
  if (scheme < 0 || scheme > 3) return;
  if (colours.length() < n) colours.setlength(n);
  for (int c = 0; c < n; ++c) switch (scheme) {
      case 0: colours[c] = blueyellow(c, n); break;
      case 1: colours[c] = pastels[c % 8]; break;
      case 2: colours[c] = primaries[c % 24]; break;
      default: colours[c] = gray(c, n); break;
    }
}

}  // namespace vemra
