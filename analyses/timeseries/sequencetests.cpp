#include "sequencetests.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include <numerics/arrays.h>
#include <numerics/bootstrap.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>

#include "roundingstates.h"

namespace vemra {

namespace {

// 1 + the number of neighbours on different sides of the split.
template <class Tabove>
std::int32_t countruns(std::int32_t n, Tabove above) {
  std::int32_t runs = n > 0 ? 1 : 0;
  for (std::int32_t i = 1; i < n; ++i)
    if (above(i) != above(i - 1)) ++runs;
  return runs;
}

// The deviations of v from its mean; 0 where a value and the mean are equal
// within rounding (differencewithoutresidue), and everywhere for values
// equal within rounding (0.3 beside 0.1 + 0.2), whose mean may be off by
// more than that.
std::vector<double> deviationsfrommean(const std::vector<double>& v) {
  Troundingspread spread;
  double mean = 0.0;
  for (const double a : v) {
    spread.add(a);
    mean += a;
  }
  mean /= static_cast<double>(v.size());
  std::vector<double> x(v.size(), 0.0);
  if (spread.none()) return x;
  for (std::size_t i = 0; i < v.size(); ++i) x[i] = differencewithoutresidue(v[i], mean);
  return x;
}

// The first differences of v; 0 between neighbours equal within rounding.
std::vector<double> firstdifferences(const std::vector<double>& v) {
  std::vector<double> x;
  for (std::size_t i = 1; i < v.size(); ++i)
    x.push_back(rangewithinrounding(v[i - 1], v[i]) ? 0.0 : v[i] - v[i - 1]);
  return x;
}

std::vector<double> workingseries(const std::vector<double>& v, Trunspreprocessing preprocessing) {
  switch (preprocessing) {
    case Trunspreprocessing::none:
      return v;
    case Trunspreprocessing::mean:
      return deviationsfrommean(v);
    case Trunspreprocessing::differences:
      return firstdifferences(v);
  }
  return {};
}

// P(S >= s*) for 4 to 10 values, for the achievable s* in increasing order
// (0, 2, 4, ... when n(n-1)/2 is even, 1, 3, 5, ... when it is odd).
const std::vector<double> mannkendalltable[7] = {
    {0.625, 0.375, 0.167, 0.042},
    {0.592, 0.408, 0.242, 0.117, 0.042, 0.0083},
    {0.5, 0.36, 0.235, 0.136, 0.068, 0.028, 0.0083, 0.0014},
    {0.5, 0.386, 0.281, 0.191, 0.119, 0.068, 0.035, 0.015, 0.0054, 0.0014, 0.0002},
    {0.548, 0.452, 0.36, 0.274, 0.199, 0.138, 0.089, 0.054, 0.031, 0.016, 0.0071, 0.0028, 0.00087, 0.00019, 0.000025},
    {0.54, 0.46, 0.381, 0.306, 0.238, 0.179, 0.13, 0.09, 0.06, 0.038, 0.022, 0.012, 0.0063, 0.0029, 0.0012, 0.00043,
     0.00012, 0.000025, 0.0000028},
    {0.5,   0.431,  0.364,  0.3,    0.242,  0.19,    0.146,   0.108,    0.078,    0.054,     0.036,     0.023,
     0.014, 0.0083, 0.0046, 0.0023, 0.0011, 0.00047, 0.00018, 0.000058, 0.000015, 0.0000028, 0.00000028}};

double mannkendallexact(std::int32_t n, std::int64_t S) {
  const std::int64_t base = (static_cast<std::int64_t>(n) * (n - 1) / 2) % 2;  // parity of achievable S
  const std::int64_t a = std::llabs(S);
  const std::int64_t k = a <= base ? 0 : (a - base + 1) / 2;
  const std::vector<double>& row = mannkendalltable[n - 4];
  return row[static_cast<std::size_t>(std::min<std::int64_t>(k, static_cast<std::int64_t>(row.size()) - 1))];
}

// The values as ranks of their tie classes, values equal within rounding
// (0.3 beside 0.1 + 0.2) one class (roundingstates).
std::vector<std::int32_t> tieclasses(const std::vector<double>& values) {
  const auto n = static_cast<std::int32_t>(values.size());
  TarrayD sorted(n + 1);
  for (std::int32_t i = 0; i < n; ++i) sorted[i + 1] = values[static_cast<std::size_t>(i)];
  heapsort(n, sorted);
  const std::vector<double> classes = roundingstates(sorted, n);
  std::vector<std::int32_t> ranks(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) ranks[i] = roundingstate(classes, values[i]);
  return ranks;
}

// sum t(t-1)(2t+5) over the tie classes of t members.
double tiecorrection(const std::vector<std::int32_t>& ranks) {
  std::vector<double> members;
  for (const std::int32_t r : ranks) {
    if (static_cast<std::size_t>(r) >= members.size()) members.resize(static_cast<std::size_t>(r) + 1, 0.0);
    ++members[static_cast<std::size_t>(r)];
  }
  double T = 0.0;
  for (const double t : members) T += t * (t - 1) * (2 * t + 5);
  return T;
}

}  // namespace

Trunstest runstest(const std::vector<double>& values, Trunspreprocessing preprocessing, std::int32_t sequences,
                   bool parallel) {
  const std::vector<double> x = workingseries(values, preprocessing);
  Trunstest t;
  t.n = static_cast<std::int32_t>(x.size());
  for (const double a : x) (a > 0.0 ? t.N2 : t.N1)++;
  t.R = countruns(t.n, [&](std::int32_t i) { return x[static_cast<std::size_t>(i)] > 0.0; });
  const double n = t.n, n12 = 2.0 * t.N1 * t.N2;
  t.E = (n + n12) / n;
  t.V = n12 * (n12 - n) / (n * n * (n - 1.0));
  t.defined = t.V > 0.0;
  if (t.defined) {
    t.Z = (t.R - t.E) / std::sqrt(t.V);
    t.p = erfcomp(std::fabs(t.Z) / std::sqrt(2.0));
  }
  const double q = t.N1 / n, observed = std::fabs(t.R - t.E);
  std::atomic<std::int64_t> count = 0;
  resampleblocks(sequences, t.n, parallel, [&](std::int64_t, const double* u) {
    const std::int32_t runs = countruns(t.n, [&](std::int32_t i) { return u[i] > q; });
    if (std::fabs(runs - t.E) >= observed) ++count;
  });
  t.montecarlop = (static_cast<double>(count) + 1.0) / (sequences + 1.0);
  return t;
}

Tmannkendall mannkendall(const std::vector<double>& values) {
  Tmannkendall m;
  m.n = static_cast<std::int32_t>(values.size());
  const std::vector<std::int32_t> ranks = tieclasses(values);
  // The pairs of each i on all cores; integer sums, so any order gives S.
  std::vector<std::int64_t> rowsums(values.size(), 0);
  parallelfor(0, m.n - 1, [&](std::int64_t i) {
    std::int64_t s = 0;
    const std::int32_t xi = ranks[static_cast<std::size_t>(i)];
    for (std::size_t j = static_cast<std::size_t>(i) + 1; j < ranks.size(); ++j) s += (ranks[j] > xi) - (ranks[j] < xi);
    rowsums[static_cast<std::size_t>(i)] = s;
  });
  for (const std::int64_t s : rowsums) m.S += s;
  if (m.n <= 10) {
    m.p = mannkendallexact(m.n, m.S);
    return m;
  }
  m.normal = true;
  const double n = m.n;
  const double var = (n * (n - 1.0) * (2.0 * n + 5.0) - tiecorrection(ranks)) / 18.0;
  m.Z = m.S > 0 ? (m.S - 1) / std::sqrt(var) : m.S < 0 ? (m.S + 1) / std::sqrt(var) : 0.0;
  m.p = erfcomp(std::fabs(m.Z) / std::sqrt(2.0));
  return m;
}

}  // namespace vemra
