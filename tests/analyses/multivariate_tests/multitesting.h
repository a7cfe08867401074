#pragma once
// Selections for the multivariate test computations: a record made directly
// from rows and their group numbers, and a fixture of 12 rows in 3 groups.

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/records.h>
#include <numerics/runpool.h>

namespace vemra::test {

// A selection of the rows (their values) with group numbers 1..k of the first
// group column, named "g1", "g2", ...; every column numeric.
inline Tmyarray groupedselection(const std::vector<std::vector<double>>& rows, const std::vector<std::int32_t>& groups) {
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(rows.size());
  a.numcolumns = static_cast<std::int32_t>(rows[0].size());
  a.arr = TarrayDD(a.numrows + 1, a.numcolumns + 1);
  a.group1nums = TarrayI(a.numrows + 1);
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    for (std::int32_t j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = rows[i - 1][j - 1];
    a.group1nums[i] = groups[i - 1];
    a.numgroups1 = std::max(a.numgroups1, groups[i - 1]);
    a.rownames << QStringLiteral("r%1").arg(i);
  }
  for (std::int32_t j = 1; j <= a.numcolumns; ++j) {
    a.colnames << QStringLiteral("c%1").arg(j);
    a.datatypes << QStringLiteral("-");
  }
  for (std::int32_t g = 1; g <= a.numgroups1; ++g) a.group1names << QStringLiteral("g%1").arg(g);
  a.numgroups = 1;
  return a;
}

// The same with a second group column of numbers 1..k2 (named "h1", "h2",
// ...): factor A the first group column, factor B the second.
inline Tmyarray twofactorselection(const std::vector<std::vector<double>>& rows, const std::vector<std::int32_t>& a,
                                   const std::vector<std::int32_t>& b) {
  Tmyarray s = groupedselection(rows, a);
  s.numgroups = 2;
  s.group1name = QStringLiteral("A");
  s.group2name = QStringLiteral("B");
  s.group2nums = TarrayI(s.numrows + 1);
  for (std::int32_t i = 1; i <= s.numrows; ++i) {
    s.group2nums[i] = b[i - 1];
    s.numgroups2 = std::max(s.numgroups2, b[i - 1]);
  }
  for (std::int32_t g = 1; g <= s.numgroups2; ++g) s.group2names << QStringLiteral("h%1").arg(g);
  return s;
}

// Runs a computation with the run pool limited to `threads` threads.
template <class Twork>
void withthreads(int threads, Twork&& work) {
  QThreadPool* pool = &runpool();
  const int before = pool->maxThreadCount();
  pool->setMaxThreadCount(threads);
  work();
  pool->setMaxThreadCount(before);
}

// 12 rows of 4 variables in three groups of four consecutive rows (in the
// repeated-measures tests, subject s is the s-th row of every group).
// Every value of the rows times a factor: the same data in another unit.
inline std::vector<std::vector<double>> inunit(std::vector<std::vector<double>> rows, double factor) {
  for (auto& row : rows)
    for (double& v : row) v *= factor;
  return rows;
}

inline const std::vector<std::vector<double>>& twelverows() {
  static const std::vector<std::vector<double>> rows = {
      {1.2, 3.4, 0.5, 2.0}, {1.8, 2.9, 0.7, 2.4}, {0.9, 3.8, 0.2, 1.7}, {1.5, 3.1, 0.9, 2.2},
      {3.1, 1.2, 2.2, 0.4}, {2.7, 1.6, 1.9, 0.9}, {3.5, 0.8, 2.6, 0.3}, {2.2, 2.0, 1.4, 1.1},
      {1.9, 2.5, 3.0, 3.1}, {2.4, 2.2, 2.7, 2.6}, {1.1, 3.0, 3.3, 3.5}, {2.9, 1.5, 2.4, 1.2}};
  return rows;
}
inline std::vector<std::int32_t> threegroupsoffour() { return {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}; }

// The rows in another unit: every value times factor.
inline std::vector<std::vector<double>> scaledrows(std::vector<std::vector<double>> rows, double factor) {
  for (auto& row : rows)
    for (double& v : row) v *= factor;
  return rows;
}

// The units in which the tests of a sheet must read as in its own: an
// ordinary small one (lengths in units of 1E-16, where variances near 1E-32
// met thresholds set at 1e-30) and the ends of the range.
inline constexpr double otherunits[] = {1e-16, 1e-150, 1e-298, 0x1p-990, 1e100};

// A 3 x 2 design with three rows per cell: A = rep(rep(1:3, each = 3), 2),
// B = rep(1:2, each = 9) (R: set.seed(42); x <- round(cbind(rnorm(18, A * 1.1),
// rnorm(18, B * 0.8), rnorm(18)), 1)).
inline const std::vector<std::vector<double>>& crossedrows() {
  static const std::vector<std::vector<double>> rows = {
      {2.5, -1.6, -0.8}, {0.5, 2.1, -0.9}, {1.5, 0.5, -2.4}, {2.8, -1, 0},    {2.6, 0.6, 0.2},  {2.1, 2, -0.4},
      {4.8, 2.7, 0.8},   {3.2, 0.4, -0.7}, {5.3, 0.5, -1.4}, {1, -0.2, 0.4},  {2.4, 2.1, -0.8}, {3.4, 1, 1.4},
      {0.8, 2.1, -0.4},  {1.9, 2.3, 0.7},  {2.1, 2.6, 0.3},  {3.9, 1, -0.8},  {3, 2.1, 1.6},    {0.6, -0.1, 0.6}};
  return rows;
}
inline const std::vector<std::int32_t> crossedA = {1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3};
inline const std::vector<std::int32_t> crossedB = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};

// One row for each combination of 4 levels of A and 3 of B, A varying fastest
// (R: set.seed(7); A <- rep(1:4, times = 3); B <- rep(1:3, each = 4);
// x <- round(cbind(rnorm(12, A * 2) + 3, rnorm(12, B * 1.5) + 3, rnorm(12, 3)), 1)).
inline const std::vector<std::vector<double>>& unreplicatedrows() {
  static const std::vector<std::vector<double>> rows = {
      {7.3, 6.8, 4.3}, {5.8, 4.8, 3.2}, {8.3, 6.4, 3.8}, {10.6, 5, 3.6}, {4, 5.1, 2},     {6.1, 5.7, 2.7},
      {9.7, 6, 2.1},   {10.9, 7, 3.7},  {5.2, 8.3, 3.1}, {9.2, 8.2, 2.9}, {9.4, 8.8, 2.6}, {13.7, 6.1, 2.4}};
  return rows;
}
inline const std::vector<std::int32_t> unreplicatedA = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
inline const std::vector<std::int32_t> unreplicatedB = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};

// vegan's dune data: 20 sites of 30 species (R: data(dune); as.matrix(dune)),
// with the levels of dune.env$Management (BF, HF, NM, SF) and dune.env$Use
// (Hayfield, Haypastu, Pasture) as numbers. No site is SF and Hayfield.
inline const std::vector<std::vector<double>>& dunerows() {
  static const std::vector<std::vector<double>> rows = {
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 7, 0, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {3, 0, 0, 2, 0, 3, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 0, 4, 7, 0, 0, 0, 0, 5, 0, 5, 0, 0, 0},
      {0, 4, 0, 7, 0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 6, 0, 5, 6, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0},
      {0, 8, 0, 2, 0, 2, 3, 0, 2, 0, 0, 4, 0, 0, 0, 0, 5, 0, 4, 5, 0, 0, 5, 0, 2, 0, 1, 0, 2, 0},
      {2, 0, 0, 0, 4, 2, 2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 2, 5, 2, 6, 0, 5, 0, 0, 3, 2, 2, 0, 2, 0},
      {2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 5, 3, 4, 0, 6, 0, 0, 3, 5, 5, 0, 6, 0},
      {2, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 6, 5, 4, 5, 0, 3, 0, 0, 3, 2, 2, 0, 2, 0},
      {0, 4, 0, 5, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 4, 0, 4, 4, 2, 0, 2, 0, 3, 0, 2, 0, 2, 0},
      {0, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 4, 4, 2, 0, 4, 5, 0, 2, 2, 0, 2, 0, 3, 0, 2, 0},
      {4, 0, 0, 0, 4, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 3, 4, 4, 0, 0, 0, 0, 3, 0, 6, 1, 2, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 7, 3, 4, 0, 0, 0, 2, 0, 5, 0, 3, 2, 4, 0},
      {0, 4, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 2, 4, 0, 2, 0, 3, 0, 4, 0},
      {0, 5, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 2, 9, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0},
      {0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 6, 0, 0, 4},
      {0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 1, 0, 4, 0},
      {0, 7, 0, 4, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 4, 3},
      {2, 0, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 3, 0, 0, 0, 0, 3, 5, 0, 2, 1, 6, 0},
      {0, 0, 3, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 6, 0, 2, 0, 3, 0},
      {0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, 4, 0, 0, 5, 2, 0, 0, 0, 4, 3},
  };
  return rows;
}
inline const std::vector<std::int32_t> duneManagement = {4, 1, 4, 4, 2, 2, 2, 2, 2, 1, 1, 4, 4, 3, 3, 4, 3, 3, 3, 3};
inline const std::vector<std::int32_t> duneUse = {2, 2, 2, 2, 1, 2, 3, 3, 1, 1, 3, 2, 2, 3, 2, 3, 1, 1, 1, 1};

// Nine samples of a community in three groups of three (the groups
// {1, 1, 1, 2, 2, 2, 3, 3, 3}): the first `taxa` of six taxa, the sixth
// absent everywhere.
inline std::vector<std::vector<double>> communityrows(std::size_t taxa = 6) {
  std::vector<std::vector<double>> rows = {{5, 0, 3, 1, 0, 0}, {7, 1, 2, 0, 0, 0}, {4, 0, 4, 2, 1, 0},
                                           {0, 6, 1, 3, 0, 0}, {1, 8, 0, 4, 2, 0}, {0, 5, 2, 2, 0, 0},
                                           {2, 2, 6, 0, 9, 0}, {0, 1, 5, 1, 7, 0}, {3, 0, 7, 0, 8, 0}};
  for (auto& row : rows) row.resize(taxa);
  return rows;
}
inline const std::vector<std::int32_t> communitygroups = {1, 1, 1, 2, 2, 2, 3, 3, 3};

// Whether a permutation p is within binomial error of the true p after N
// permutations: 4 sqrt(p (1 - p) / N) + 1/N.
inline bool withinbinomial(double p, double truep, double N) {
  return std::fabs(p - truep) <= 4.0 * std::sqrt(truep * (1.0 - truep) / N) + 1.0 / N;
}

}  // namespace vemra::test
