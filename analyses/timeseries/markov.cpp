/*
 * Turns sequences of values into numbered states, counts the transitions between neighbours and
 * compares the counts with those expected by chance. The counting must succeed first, because the
 * test divides by totals that are positive only when each state has a successor. Matrices and
 * totals are indexed from 1, while the list of states starts at 0.
 */
#include "markov.h"

#include <algorithm>

#include <numerics/mathfunctions.h>
#include <numerics/sorting.h>

#include "roundingstates.h"

namespace vemra {

namespace {

// The 1-based state of a value.
std::int32_t statenumber(const std::vector<double>& states, double value) { return roundingstate(states, value) + 1; }

// The states of the values of the sequences, ascending (roundingstates).
std::vector<double> distinctstates(const std::vector<std::vector<double>>& sequences) {
  std::int32_t n = 0;
  for (const auto& s : sequences) n += static_cast<std::int32_t>(s.size());
  TarrayD all(n + 1);
  std::int32_t k = 0;
  for (const auto& s : sequences)
    for (const double value : s) all[++k] = value;
  // The values of all sequences are pooled and sorted first, so a state has the same number in
  // each sequence.
  heapsort(n, all);
  return roundingstates(all, n);
}

// Whether every state is followed by some value in its sequence.
bool everystatefollowed(const std::vector<std::vector<double>>& sequences, const std::vector<double>& states) {
  // Only a value with another after it in the same sequence marks its state. The single sequence
  // 1, 2 leaves state 2 unmarked, while 1, 2, 1 marks both.
  std::vector<char> followed(states.size(), 0);
  for (const auto& s : sequences)
    for (std::size_t i = 1; i < s.size(); ++i) followed[static_cast<std::size_t>(roundingstate(states, s[i - 1]))] = 1;
  return std::find(followed.begin(), followed.end(), 0) == followed.end();
}

void independenceexpected(const Tmarkovcounts& c, Tmarkovtest& t) {
  for (std::int32_t i = 1; i <= c.nsyms; ++i)
    for (std::int32_t j = 1; j <= c.nsyms; ++j) {
      // The probability depends on the successor j alone. With row totals 6 and 4 out of 10,
      // expprob[1][2] is 0.4 and expfreq[1][2] is 0.4 * 6 = 2.4.
      t.expprob[i][j] = c.obsrowtots[j] / c.obsgrandtot;
      t.expfreq[i][j] = t.expprob[i][j] * c.obsrowtots[i];
    }
}

void embeddedexpected(const Tmarkovcounts& c, Tmarkovtest& t) {
  const std::int32_t n = c.nsyms;
  TarrayDD e = c.obsfreq;
  // The observed repeats are overwritten in this copy only; 1000 is just the start value that the
  // passes below replace.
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
  // Uses a and S as the last pass summed them. With shares a/S of 0.5, 0.3 and 0.2 and S = 100,
  // row 1 expects 15 and 10 off the diagonal; dividing by the row sum 0.25 gives probabilities 0.6
  // and 0.4.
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
  // Everything is built in a local, so a false return leaves the caller's counts untouched.
  Tmarkovcounts c;
  c.states = distinctstates(sequences);
  // A state without successor is found before the matrices of nsyms^2 cells
  // are built: on continuous values they would take gigabytes.
  if (!everystatefollowed(sequences, c.states)) return false;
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
      // The expected count on the diagonal is 0 for an embedded chain, so the term would divide by
      // zero.
      if (embedded && i == j) continue;
      const double d = c.obsfreq[i][j] - t.expfreq[i][j];
      t.chi2 += d * d / t.expfreq[i][j];
    }
  // Three states give 4 degrees of freedom, or 1 when embedded. Two states embedded give 1 - 2 =
  // -1: no test is made and p keeps its initial 0, so read tested before p.
  t.df = (n - 1) * (n - 1) - (embedded ? n : 0);
  t.tested = t.df > 0;
  if (t.tested) t.p = gammq(t.df / 2.0, t.chi2 / 2.0);
  return t;
}

}  // namespace vemra
