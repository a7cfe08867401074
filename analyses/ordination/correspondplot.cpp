#include "correspondplot.h"

#include <algorithm>

#include <graph/lines.h>
#include <graph/symbols.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

void plotrelay(grcontext& g, const TarrayDD& x, const Tcarelay& relay, std::int32_t M, std::int32_t N,
               const QStringList& names, bool logged) {
  g.xscalestart = 0;
  g.xscaleend = N + 1;
  g.yscalestart = 0;
  g.yscaleend = logged ? 2.1 : 105;
  g.ylabeltext = logged ? QStringLiteral("Log relay") : QStringLiteral("Relay index");
  g.xlabels = true;
  g.M = N;
  g.xlabelstringlist.clear();
  // A line per column and a dot and a line per row and column: reserved at
  // once, so that a large table's display list is not moved as it grows.
  g.grobjects.reserve(g.grobjects.size() + std::size_t(N) * (1 + 2 * std::size_t(M)));
  for (std::int32_t p = 1; p <= N; ++p) {
    const std::int32_t j = relay.order[p];
    const double base = p - 0.3;
    addline(g, base, 0, base, logged ? 2 : 100, 1, claBlack, TStrokeDash::Solid, -1);
    double largest = 0;
    for (std::int32_t i = 1; i <= M; ++i) largest = std::max(largest, x[i][j]);
    if (largest != 0)
      for (std::int32_t i = 1; i <= M; ++i) {
        const double tip = base + 0.75 * x[i][j] / largest;
        adddot(g, tip, relay.sampscore[i], 2, claBlue);
        addline(g, tip, relay.sampscore[i], base, relay.sampscore[i], 2, claBlue, TStrokeDash::Solid, -1);
      }
    g.xlabelstringlist.append(names.value(j - 1));
  }
}

}  // namespace vemra
