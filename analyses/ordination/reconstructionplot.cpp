#include "reconstructionplot.h"

#include <algorithm>
#include <limits>

#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/descriptive.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

namespace vemra {
namespace {

constexpr TalphaColor reconstructionequalitycolor = claRed;

}  // namespace

void reconstructiontitles(grcontext& g, const Tmyarray& data) {
  g.xlabeltext = data.colnames.value(0);
  g.ylabeltext = QStringLiteral("Reconstructed");
}

bool plotreconstruction(grcontextP& grc, TpaintBox& box, QWidget* owner, const std::function<void()>& rebuild,
                        const Tmyarray& data, const TarrayD& observed, const TarrayD& reconstructed,
                        const Tordinationoverlays& overlays, double& r) {
  const auto n = static_cast<std::int32_t>(observed.length() - 1);
  // No variance within rounding: estimates equal in exact arithmetic, means
  // of values no binary fraction holds, differ by their rounding alone.
  const bool flatx = equalwithinrounding(observed, n), flaty = equalwithinrounding(reconstructed, n);
  if (flatx || flaty) {
    dialogs().showerror(flatx ? QStringLiteral("Zero variance on X") : QStringLiteral("Zero variance on Y"));
    // White until a plot succeeds: no picture of an earlier selection stays
    // beside the new tables.
    box.blank();
    return false;
  }
  r = std::clamp(veccorrelation(observed, reconstructed, n), -1.0, 1.0);
  if (!grc) {
    grc = newboxgraph(box, owner, rebuild);
    reconstructiontitles(*grc, data);
  }
  box.graph = grc.get();
  grcontext& g = *grc;
  cleargraph(g);
  updatescale(g);
  // From the infinities: observed values all beyond +-2147483647 still have
  // their smallest and largest (a limit left at the missing value would drop
  // the line).
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (std::int32_t i = 1; i <= n; ++i)
    if (!ismissing(observed[i])) {
      lo = std::min(lo, observed[i]);
      hi = std::max(hi, observed[i]);
    }
  addline(g, lo, lo, hi, hi, 1, reconstructionequalitycolor, TStrokeDash::Solid, -1);
  plotordinationrows(g, observed, reconstructed, data, TarrayDD(), overlays);
  autoscale(g, true, true);
  plot(g);
  box.update();
  return true;
}

}  // namespace vemra
