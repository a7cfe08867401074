#include "stratscale.h"

#include <algorithm>

#include <graph/ticks.h>
#include <numerics/numbertext.h>

namespace vemra {

namespace {
// The decimals of a tick label: those of the value in the general format
// with 5 significant digits (the mantissa's, when written with an exponent).
int tickdecimals(double b) {
  const QString text = generalfloattext(b, 5, 2, QLatin1Char('.'));
  const int p = text.indexOf(QLatin1Char('.')) + 1;
  const int e = text.indexOf(QLatin1Char('E')) + 1;
  if (p == 0) return 0;
  return e == 0 ? static_cast<int>(text.size()) - p : e - p - 1;
}

// A tick label in fixed format: 7 significant digits, the given decimals.
QString stratticklabel(double v, int decimals) { return fixedfloattext(v, 7, decimals, QLatin1Char('.')); }

// Whether the labels lose a tick's value: a tick other than 0 reads as 0, or
// two ticks (in rising order) read alike.
bool losevalues(const std::vector<Tstrattick>& ticks) {
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    double read = 0;
    if (ticks[i].value != 0 && texttofloat(ticks[i].label, QLatin1Char('.'), read) && read == 0) return true;
    if (i > 0 && ticks[i].label == ticks[i - 1].label) return true;
  }
  return false;
}
}  // namespace

void SCALE(double FMN, double FMX, int N, double& VALMIN, double& STEP, double& VALMAX, int& IFAULT,
           int& maxdecimals) {
  IFAULT = 1;
  if (FMN > FMX || N <= 1) return;
  const Tniceticks scale = niceticks(FMN, FMX, N);
  IFAULT = scale.plain;
  VALMIN = scale.first;
  STEP = scale.step;
  VALMAX = scale.last;
  maxdecimals = 0;
  // A tick next to zero (relative to the step) counts, and accumulates on, as zero.
  forticks(scale, FMN, FMX, [&](double b) { maxdecimals = std::max(maxdecimals, tickdecimals(b)); });
}

std::vector<Tstrattick> stratticks(double VALMIN, double STEP, double VALMAX, int N, double low, double high,
                                   int decimals) {
  std::vector<Tstrattick> ticks;
  forstepticks(VALMIN, STEP, VALMAX, N, low, high, [&](double v) { ticks.push_back({v, stratticklabel(v, decimals)}); });
  if (losevalues(ticks))
    for (Tstrattick& t : ticks) t.label = generalfloattext(t.value, 7, 2, QLatin1Char('.'));
  return ticks;
}

}  // namespace vemra
