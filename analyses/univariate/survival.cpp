/*
 * Turns pairs of columns into sorted observations, the observations into step curves, and the
 * first two groups into three weighted tests. Sorting comes first because the curve and the
 * at-risk counts both find their numbers from positions in the ascending times. The event times
 * that kaplanmeier leaves in t are then merged by survivaltests into the times it sums over. The
 * numeric arrays are used from index 1, the vectors of columns and groups from 0.
 */
#include "survival.h"

#include <cmath>

#include <numerics/mathfunctions.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

bool survivalpresent(double x) { return x != missingvalue; }

// The observations of one group where both time and code are present, sorted
// by time; false when a code is not 0 or 1 or a time is negative.
bool survivalobservations(const Tcolumn& time, const Tcolumn& code, Tsurvivalgroup& g) {
  g.name = time.name;
  // Sized for every row; only the first g.n elements are filled when rows are skipped.
  g.times = TarrayD(time.nall + 1);
  g.codes = TarrayD(time.nall + 1);
  g.n = 0;
  for (std::int32_t k = 1; k <= time.nall; ++k) {
    const double t = time.vec[k], c = code.vec[k];
    if (!survivalpresent(t) || !survivalpresent(c)) continue;
    // Reached only by complete pairs, so a bad code beside a missing time is skipped and not
    // refused.
    if ((c != 0 && c != 1) || t < 0) return false;
    ++g.n;
    g.times[g.n] = t;
    g.codes[g.n] = c;
  }
  heapsort2(g.n, g.times, g.codes);
  g.maxt = g.n > 0 ? g.times[g.n] : 0;
  return true;
}

// The steps of the Kaplan-Meier curve from the sorted observations.
void kaplanmeier(Tsurvivalgroup& g) {
  // Index 1 holds the start and at most n distinct event times follow, so the last index can be n
  // + 1.
  g.t = TarrayD(g.n + 2);
  g.S = TarrayD(g.n + 2);
  g.t[1] = 0;
  g.S[1] = 1;
  g.nt = 1;
  std::int32_t i = 1;
  while (i <= g.n) {
    const double time = g.times[i];
    // Taken before the loop below moves i past the ties. Times 2, 3, 3, 5 with codes 1, 1, 0, 1
    // have 4, 3 and 1 at risk, giving S = 0.75, 0.5 and 0.
    const std::int32_t atrisk = g.n - i + 1;
    std::int32_t events = 0;
    for (; i <= g.n && g.times[i] == time; ++i)
      if (g.codes[i] == 1) ++events;
    // Censored times alone make no step, but i has passed them, so the next step counts fewer at
    // risk.
    if (events == 0) continue;
    ++g.nt;
    g.t[g.nt] = time;
    g.S[g.nt] = g.S[g.nt - 1] * static_cast<double>(atrisk - events) / atrisk;
  }
}

// The number at risk at time u (observations with time >= u) and the events
// at u, advancing the position `from` through the sorted times.
void survivalatrisk(const Tsurvivalgroup& g, double u, std::int32_t& from, double& atrisk, double& events) {
  while (from <= g.n && g.times[from] < u) ++from;
  // Stays at the first of the ties, and is 0 once from has passed n. As from never moves back,
  // successive calls need ascending u.
  atrisk = g.n - from + 1;
  events = 0;
  for (std::int32_t i = from; i <= g.n && g.times[i] == u; ++i)
    if (g.codes[i] == 1) ++events;
}

void survivalchi2(double U, double V, const char* name, Tsurvivaltest& test) {
  if (V == 0) {
    test.refusal = QString::fromUtf8(name) + QStringLiteral(" failed");
    return;
  }
  test.chi2 = U * U / V;
  test.p = gammq(0.5, test.chi2 / 2);
}

}  // namespace

Tsurvival survival(const Tcolumns& columns) {
  Tsurvival found;
  const auto refused = [&found](const QString& text) {
    // Drops the groups already built, so a refusal in a later group leaves no partial result.
    found = Tsurvival{};
    found.refusal = text;
    return found;
  };
  const auto ncols = static_cast<std::int32_t>(columns.columnlist.size());
  if (ncols == 0) return refused(QStringLiteral("No data selected"));
  if (ncols % 2 != 0) return refused(QStringLiteral("Even number of columns must be selected"));
  for (const TcolumnP& c : columns.columnlist)
    if (c->nall < 2) return refused(QStringLiteral("More than one value must be given"));
  for (std::int32_t m = 1; m <= ncols / 2; ++m) {
    const Tcolumn& time = *columns.columnlist[static_cast<std::size_t>(2 * m - 2)];
    const Tcolumn& code = *columns.columnlist[static_cast<std::size_t>(2 * m - 1)];
    Tsurvivalgroup g;
    if (!survivalobservations(time, code, g))
      return refused(QStringLiteral("Error in input data for group ") + QString::number(m));
    kaplanmeier(g);
    found.groups.push_back(std::move(g));
  }
  if (found.groups.size() >= 2) survivaltests(found.groups[0], found.groups[1], found);
  return found;
}

void survivaltests(const Tsurvivalgroup& g1, const Tsurvivalgroup& g2, Tsurvival& result) {
  // The pooled distinct event times, ascending.
  TarrayD pooled(g1.nt + g2.nt + 1);
  std::int32_t I = 0;
  // Starts at 2 because step 1 is the curve's start, not an event.
  for (std::int32_t k = 2; k <= g1.nt; ++k) pooled[++I] = g1.t[k];
  for (std::int32_t k = 2; k <= g2.nt; ++k) pooled[++I] = g2.t[k];
  heapsort(I, pooled);
  double UL = 0, VL = 0, UW = 0, VW = 0, UT = 0, VT = 0;
  std::int32_t from1 = 1, from2 = 1;
  for (std::int32_t F = 1; F <= I; ++F) {
    // An event time found in both groups is pooled twice but must be summed once; sorting has made
    // the copies neighbours.
    if (F > 1 && pooled[F] == pooled[F - 1]) continue;
    double n1, d1, n2, d2;
    survivalatrisk(g1, pooled[F], from1, n1, d1);
    survivalatrisk(g2, pooled[F], from2, n2, d2);
    const double n = n1 + n2, d = d1 + d2;
    const double e = d * n2 / n;
    // With one observation left, n - 1 is 0 and the formula would be 0 / 0. For n1 = 3, n2 = 2, d
    // = 1: e = 0.4 and v = 24 / 100 = 0.24.
    const double v = n >= 2 ? n1 * n2 * d * (n - d) / (n * n * (n - 1)) : 0;
    UL += d2 - e;
    VL += v;
    UW += n * (d2 - e);
    VW += n * n * v;
    UT += std::sqrt(n) * (d2 - e);
    VT += n * v;
  }
  survivalchi2(UL, VL, "Log rank test", result.logrank);
  survivalchi2(UW, VW, "Wilcoxon test", result.wilcoxon);
  survivalchi2(UT, VT, "Tarone-Ware test", result.taroneware);
}

// A w before the first event, even a negative one, gives S[1] = 1.
double survivallevel(const Tsurvivalgroup& g, double w) {
  std::int32_t k = 1;
  while (k < g.nt && g.t[k + 1] <= w) ++k;
  return g.S[k];
}

}  // namespace vemra
