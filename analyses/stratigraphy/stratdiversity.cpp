/*
 * Computes richness, origination and extinction for each level of an occurrence table.
 * stratdiversity turns the table into presence flags counted from the oldest level, takes richness
 * from them, and passes them, or a second set without filled ranges, to one of two routines for
 * the rates. Those routines write only the levels they can define and rely on the series having
 * been filled with missingvalue beforehand.
 */
#include "stratdiversity.h"

#include <cmath>
#include <vector>

namespace vemra {

namespace {

// Occurrence flags by level, stored for levels -1 to M + 2 (all but 1..M
// empty) so that every neighbour a rule looks at is a plain lookup.
class Tdivoccurrences {
 public:
  // Level k sits at offset k + 1: with M = 5, levels -1 to 7 take offsets 0 to 8, which is M + 4
  // levels.
  Tdivoccurrences(const Tmyarray& a, bool rangethrough) : M_(a.numrows), N_(a.numcolumns), f_((M_ + 4) * N_, 0) {
    for (std::int32_t k = 1; k <= M_; ++k)
      for (std::int32_t t = 1; t <= N_; ++t) {
        const double v = a.arr[M_ - k + 1][t];
        if (!ismissing(v) && v > 0) set(k, t);
      }
    if (rangethrough) fillranges();
  }
  bool at(std::int32_t k, std::int32_t t) const {
    return k >= -1 && k <= M_ + 2 && f_[static_cast<std::size_t>(k + 1) * N_ + (t - 1)] != 0;
  }
  std::int32_t taxa() const { return N_; }

 private:
  void set(std::int32_t k, std::int32_t t) { f_[static_cast<std::size_t>(k + 1) * N_ + (t - 1)] = 1; }
  // Marks the levels between a taxon's lowest and highest occurrence: found at 2 and 5, it also
  // counts at 3 and 4. A taxon never found keeps low at 0 and is skipped.
  void fillranges() {
    for (std::int32_t t = 1; t <= N_; ++t) {
      std::int32_t low = 0, high = 0;
      for (std::int32_t k = 1; k <= M_; ++k)
        if (at(k, t)) {
          if (low == 0) low = k;
          high = k;
        }
      for (std::int32_t k = low; low > 0 && k <= high; ++k) set(k, t);
    }
  }
  // Declared before f_, because members are initialised in declaration order and the size of f_ is
  // computed from both.
  std::int32_t M_, N_;
  std::vector<char> f_;
};

// The number of taxa for which `test` holds.
template <class F>
double countdivtaxa(const Tdivoccurrences& p, F test) {
  double n = 0;
  for (std::int32_t t = 1; t <= p.taxa(); ++t)
    if (test(t)) ++n;
  return n;
}

// Counts the taxa at level k, or with endpoint weights them: 1 when found at both neighbouring
// levels, 1/2 at one, 1/3 at neither. The first and last levels have a single neighbour, so the
// weight there is 1 or 1/2.
double divrichness(const Tdivoccurrences& p, std::int32_t k, std::int32_t M, bool endpoint) {
  double sum = 0;
  for (std::int32_t t = 1; t <= p.taxa(); ++t) {
    if (!p.at(k, t)) continue;
    if (!endpoint) {
      sum += 1;
    } else if (k == 1 || k == M) {
      sum += p.at(k == 1 ? 2 : M - 1, t) ? 1.0 : 0.5;
    } else {
      const int neighbours = int(p.at(k - 1, t)) + int(p.at(k + 1, t));
      sum += neighbours == 2 ? 1.0 : neighbours == 1 ? 0.5 : 1.0 / 3.0;
    }
  }
  return sum;
}

void simpledivseries(const Tdivoccurrences& p, std::int32_t M, Tdivmetric metric, Tdiversityseries& d) {
  for (std::int32_t k = 1; k <= M; ++k) {
    if (metric == Tdivmetric::rates) {
      if (k == 1 || k == M) continue;
      const double B3 = countdivtaxa(p, [&](int t) { return p.at(k - 1, t) && p.at(k, t) && p.at(k + 1, t); });
      // With no taxon present at all three levels the ratio has no denominator, and both rates
      // stay missing. With B3 = 4 and U = 2, origination is ln(6 / 4), about 0.41.
      if (B3 == 0) continue;
      const double U = countdivtaxa(p, [&](int t) { return !p.at(k - 1, t) && p.at(k, t) && p.at(k + 1, t); });
      const double D = countdivtaxa(p, [&](int t) { return p.at(k - 1, t) && p.at(k, t) && !p.at(k + 1, t); });
      d.orig[k] = std::log((B3 + U) / B3);
      d.extinct[k] = std::log((B3 + D) / B3);
      continue;
    }
    const double n = countdivtaxa(p, [&](int t) { return p.at(k, t); });
    const double scale = metric == Tdivmetric::ratios ? n : 1.0;
    if (scale == 0) continue;
    // Level 1 has no level below it and level M none above, so origination starts at 2 and
    // extinction ends at M - 1.
    if (k >= 2) d.orig[k] = countdivtaxa(p, [&](int t) { return p.at(k, t) && !p.at(k - 1, t); }) / scale;
    if (k <= M - 1) d.extinct[k] = countdivtaxa(p, [&](int t) { return p.at(k, t) && !p.at(k + 1, t); }) / scale;
  }
}

// A ratio as the chosen metric: itself, or its logarithm (0 undefined).
double divmetricvalue(double ratio, Tdivmetric metric) {
  if (metric != Tdivmetric::rates) return ratio;
  return ratio > 0 ? std::log(ratio) : missingvalue;
}

void windowdivseries(const Tdivoccurrences& p, std::int32_t M, const Tdiversityoptions& o, Tdiversityseries& d) {
  for (std::int32_t k = 2; k <= M - 1; ++k) {
    auto count = [&](auto test) { return countdivtaxa(p, test); };
    const double two_b = count([&](int t) { return p.at(k - 1, t) && p.at(k, t); });
    const double two_a = count([&](int t) { return p.at(k, t) && p.at(k + 1, t); });
    const double three = count([&](int t) { return p.at(k - 1, t) && p.at(k, t) && p.at(k + 1, t); });
    const double pt = count([&](int t) { return p.at(k - 1, t) && !p.at(k, t) && p.at(k + 1, t); });
    if (o.method == Tdivmethod::threetimer) {
      if (three == 0) continue;
      // The sampling term needs a three-level window centred on k - 1. At k = 2 that window would
      // include level 0, which is empty padding and would make the count 0, so only levels 1 and 2
      // are used. sa does the same at the top.
      const double sb = k == 2 ? count([&](int t) { return p.at(1, t) && p.at(2, t); })
                               : count([&](int t) { return p.at(k - 2, t) && p.at(k - 1, t) && p.at(k, t); });
      const double sa = k == M - 1 ? count([&](int t) { return p.at(M - 1, t) && p.at(M, t); })
                                   : count([&](int t) { return p.at(k, t) && p.at(k + 1, t) && p.at(k + 2, t); });
      // When both counts are 0 the correction is 1, which avoids 0 / 0. Example: sb = 3 and pt = 1
      // give fb = 0.75; with two_a = 6 and three = 4 the origination ratio is 0.75 * 6 / 4 =
      // 1.125.
      const double fb = sb + pt == 0 ? 1.0 : sb / (sb + pt), fa = sa + pt == 0 ? 1.0 : sa / (sa + pt);
      d.orig[k] = divmetricvalue(fb * two_a / three, o.metric);
      d.extinct[k] = divmetricvalue(fa * two_b / three, o.metric);
    } else {
      const double gb = k == 2 ? 0.0 : count([&](int t) { return p.at(k - 2, t) && !p.at(k - 1, t) && p.at(k + 1, t); });
      const double ga =
          k == M - 1 ? 0.0 : count([&](int t) { return p.at(k - 1, t) && !p.at(k + 1, t) && p.at(k + 2, t); });
      if (gb + pt + three != 0) d.orig[k] = divmetricvalue((pt + two_a) / (gb + pt + three), o.metric);
      if (ga + pt + three != 0) d.extinct[k] = divmetricvalue((pt + two_b) / (ga + pt + three), o.metric);
    }
  }
}

}  // namespace

Tdiversityseries stratdiversity(const Tmyarray& a, const Tdiversityoptions& o) {
  const std::int32_t M = a.numrows;
  Tdiversityseries d;
  d.richness = TarrayD(M + 1);
  d.orig = TarrayD(M + 1);
  d.extinct = TarrayD(M + 1);
  d.orig.fill(missingvalue);
  d.extinct.fill(missingvalue);
  const Tdivoccurrences ranged(a, o.rangethrough);
  for (std::int32_t k = 1; k <= M; ++k) d.richness[k] = divrichness(ranged, k, M, o.endpoint);
  if (o.method == Tdivmethod::simple) {
    simpledivseries(ranged, M, o.metric, d);
  } else {
    // The two window methods read the raw occurrences, whatever the ranges.
    const Tdivoccurrences raw(a, false);
    windowdivseries(raw, M, o, d);
  }
  return d;
}

}  // namespace vemra
