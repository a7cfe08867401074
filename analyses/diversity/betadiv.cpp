#include "betadiv.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/records.h>

namespace vemra {
namespace {

bool betapresent(double x) { return x > 0 && x != missingvalue; }

// Routledge's index, log T - sum e log e / T - sum a log a / T, is the sum
// over the T presences (taxon k in sample j) of log(T / (e_k a_j)) / T. Summed
// so, it is exactly 0 where every ratio is 1, as when each taxon is in every
// sample, instead of a rounding residue of the three terms. The terms of
// `cells` presences of a taxon found in e samples, each in a sample of a taxa:
double betaroutledgeterms(double cells, double T, double e, double a) {
  return cells > 0 ? cells * std::log10(T / (e * a)) / T : 0.0;
}

// The index of one pair from its counts: s taxa in either, a1 and a2 the
// richnesses, gl = g + l the taxa in one sample only.
double betapairindex(Tbetaindex index, double s, double a1, double a2, double gl) {
  const double mean = (a1 + a2) / 2, amax = std::max(a1, a2);
  switch (index) {
    case Tbetaindex::whittaker:
    case Tbetaindex::harrison:
      return s / mean - 1;
    case Tbetaindex::cody:
      return gl / 2;
    case Tbetaindex::routledge: {
      // e = 2 for the shared taxa (a presence in each sample), 1 for the others.
      const double t = a1 + a2, shared = s - gl;
      return betaroutledgeterms(shared, t, 2, a1) + betaroutledgeterms(shared, t, 2, a2) +
             betaroutledgeterms(a1 - shared, t, 1, a1) + betaroutledgeterms(a2 - shared, t, 1, a2);
    }
    case Tbetaindex::wilsonshmida:
    case Tbetaindex::mourelle:
      return gl / (2 * mean);
    case Tbetaindex::harrison2:
      return s / amax - 1;
    case Tbetaindex::williams:
      return 1 - amax / s;
  }
  return 0;
}

}  // namespace

Tbetaglobal betaglobal(const TarrayDD& table, std::int32_t n, std::int32_t m) {
  std::vector<double> alpha(static_cast<std::size_t>(m) + 1, 0.0), e(static_cast<std::size_t>(n) + 1, 0.0);
  double S = 0, T = 0, gains = 0, losses = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    for (std::int32_t j = 1; j <= m; ++j) {
      const bool here = betapresent(table[k][j]);
      if (here) {
        e[k] += 1;
        alpha[j] += 1;
      }
      if (j > 1) {
        const bool before = betapresent(table[k][j - 1]);
        if (here && !before) gains += 1;
        if (!here && before) losses += 1;
      }
    }
    if (e[k] > 0) S += 1;
    T += e[k];
  }
  double sumalpha = 0, amax = 0;
  for (std::int32_t j = 1; j <= m; ++j) {
    sumalpha += alpha[j];
    amax = std::max(amax, alpha[j]);
  }
  double routledge = 0;
  for (std::int32_t k = 1; k <= n; ++k)
    for (std::int32_t j = 1; j <= m; ++j)
      if (betapresent(table[k][j])) routledge += betaroutledgeterms(1, T, e[k], alpha[j]);
  const double mean = sumalpha / m, gl = gains + losses;
  Tbetaglobal g;
  double* v = g.value;
  v[0] = S / mean - 1;
  v[1] = v[0] / (m - 1);
  v[2] = gl / 2;
  v[3] = T > 0 ? routledge : std::numeric_limits<double>::quiet_NaN();
  v[4] = gl / (2 * mean);
  v[5] = v[4] / (m - 1);
  v[6] = (S / amax - 1) / (m - 1);
  v[7] = 1 - amax / S;
  return g;
}

std::vector<std::vector<double>> betapairwise(const TarrayDD& table, std::int32_t n, std::int32_t m,
                                              Tbetaindex index) {
  std::vector<std::vector<double>> out(static_cast<std::size_t>(m), std::vector<double>(m, 0.0));
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      double s = 0, ai = 0, aj = 0, gl = 0;
      for (std::int32_t k = 1; k <= n; ++k) {
        const bool pi = betapresent(table[k][i]), pj = betapresent(table[k][j]);
        ai += pi;
        aj += pj;
        s += pi || pj;
        gl += pi != pj;
      }
      const double value = ai + aj == 0 ? std::numeric_limits<double>::quiet_NaN()
                                        : betapairindex(index, s, ai, aj, gl);
      out[i - 1][j - 1] = out[j - 1][i - 1] = value;
    }
  return out;
}

}  // namespace vemra
