#include "markov.h"

#include <numerics/mathfunctions.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

std::int32_t statenumber(const std::vector<double>& states, double value) {
  std::int32_t lo = 0, hi = static_cast<std::int32_t>(states.size()) - 1;
  while (lo < hi) {
    const std::int32_t mid = (lo + hi) / 2;
    if (states[static_cast<std::size_t>(mid)] < value)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo + 1;
}

// The distinct values of the sequences, ascending; with leavelast, only those
// that some value follows in their sequence.
std::vector<double> distinctstates(const std::vector<std::vector<double>>& sequences, bool leavelast) {
  const auto taken = [leavelast](const std::vector<double>& s) {
    return leavelast && !s.empty() ? s.size() - 1 : s.size();
  };
  std::int32_t n = 0;
  for (const auto& s : sequences) n += static_cast<std::int32_t>(taken(s));
  TarrayD all(n + 1);
  std::int32_t k = 0;
  for (const auto& s : sequences)
    for (std::size_t i = 0; i < taken(s); ++i) all[++k] = s[i];
  heapsort(n, all);
  std::vector<double> states;
  for (std::int32_t i = 1; i <= n; ++i)
    if (i == 1 || all[i] != all[i - 1]) states.push_back(all[i]);
  return states;
}

void independenceexpected(const Tmarkovcounts& c, Tmarkovtest& t) {
  for (std::int32_t i = 1; i <= c.nsyms; ++i)
    for (std::int32_t j = 1; j <= c.nsyms; ++j) {
      t.expprob[i][j] = c.obsrowtots[j] / c.obsgrandtot;
      t.expfreq[i][j] = t.expprob[i][j] * c.obsrowtots[i];
    }
}

void embeddedexpected(const Tmarkovcounts& c, Tmarkovtest& t) {
  const std::int32_t n = c.nsyms;
  TarrayDD e = c.obsfreq;
  for (std::int32_t l = 1; l <= n; ++l) e[l][l] = 1000.0;
  TarrayD a(n + 1);
  double S = 0.0;
  for (int pass = 0; pass < 30; ++pass) {
    S = 0.0;
    for (std::int32_t k = 1; k <= n; ++k) {
      a[k] = 0.0;
      for (std::int32_t l = 1; l <= n; ++l) a[k] += e[k][l];
      S += a[k];
    }
    for (std::int32_t l = 1; l <= n; ++l) e[l][l] = S * (a[l] / S) * (a[l] / S);
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    double rowsum = 0.0;
    for (std::int32_t l = 1; l <= n; ++l) {
      const double q = k == l ? 0.0 : (a[k] / S) * (a[l] / S);
      t.expprob[k][l] = q;
      t.expfreq[k][l] = q * S;
      rowsum += q;
    }
    for (std::int32_t l = 1; l <= n; ++l) t.expprob[k][l] /= rowsum;
  }
}

}  // namespace

bool markovcounts(const std::vector<std::vector<double>>& sequences, Tmarkovcounts& counts) {
  Tmarkovcounts c;
  c.states = distinctstates(sequences, false);
  // A state without successor is found before the matrices of nsyms^2 cells
  // are built: on continuous values they would take gigabytes.
  if (distinctstates(sequences, true).size() != c.states.size()) return false;
  const auto n = c.nsyms = static_cast<std::int32_t>(c.states.size());
  c.obsfreq = TarrayDD(n + 1, n + 1);
  c.obsprob = TarrayDD(n + 1, n + 1);
  c.obsrowtots = TarrayD(n + 1);
  for (const auto& s : sequences)
    for (std::size_t i = 1; i < s.size(); ++i)
      c.obsfreq[statenumber(c.states, s[i - 1])][statenumber(c.states, s[i])] += 1.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) c.obsrowtots[i] += c.obsfreq[i][j];
    c.obsgrandtot += c.obsrowtots[i];
    for (std::int32_t j = 1; j <= n; ++j) c.obsprob[i][j] = c.obsfreq[i][j] / c.obsrowtots[i];
  }
  counts = std::move(c);
  return true;
}

Tmarkovtest markovtest(const Tmarkovcounts& c, bool embedded) {
  const std::int32_t n = c.nsyms;
  Tmarkovtest t;
  t.expfreq = TarrayDD(n + 1, n + 1);
  t.expprob = TarrayDD(n + 1, n + 1);
  if (embedded)
    embeddedexpected(c, t);
  else
    independenceexpected(c, t);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (embedded && i == j) continue;
      const double d = c.obsfreq[i][j] - t.expfreq[i][j];
      t.chi2 += d * d / t.expfreq[i][j];
    }
  t.df = (n - 1) * (n - 1) - (embedded ? n : 0);
  t.tested = t.df > 0;
  if (t.tested) t.p = gammq(t.df / 2.0, t.chi2 / 2.0);
  return t;
}

}  // namespace vemra
