#pragma once
// Sieve statistics of a grain-size analysis: the mesh sizes (mm) in the first
// column, finest first (row 1 may be the pan, a size of 0 or less), and one
// sample's weights per further column, the weight of row i lying between
// mesh i and mesh i + 1 (the last row's weight has no class and is ignored).
// For every sample: gravel, sand and mud percentages with Folk's (1954)
// textural group, the mean and sorting by moments, and the graphic mean,
// sorting and skewness of Folk and Ward (1957) with their verbal classes.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// Why the grain-size window refuses a selection ("Need at least three rows",
// "Need at least three columns (mesh sizes + weights)", "Mesh sizes must
// increase down the column"), or empty.
QString grainsizerefusal(const Tmyarray& a);

// psi[i] = log2 of mesh size i (minus the Krumbein phi), i = 1..n; a pan of
// size 0 or less in row 1 at -10.
TarrayD grainpsi(const Tmyarray& a);

// The weight of sample s (1..m - 1) in row i, a missing weight counting as 0.
double grainweight(const Tmyarray& a, std::int32_t i, std::int32_t s);

struct Tgrainstats {
  bool defined = false;  // false when the sample's weights sum to 0
  double gravel = 0, sand = 0, mud = 0;
  double mommean = 0, momsorting = 0;                // moments, in phi
  double fwmean = 0, fwsorting = 0, fwskewness = 0;  // Folk and Ward, in phi
};

// The statistics of every sample, s = 1..m - 1 at index s - 1.
std::vector<Tgrainstats> grainsizestats(const Tmyarray& a, const TarrayD& psi);

// The phi at which k % of the weight is finer: the first row r with
// C_r >= k, then -(psi_(r-1) + (k - C_(r-1))(psi_r - psi_(r-1))/(C_r - C_(r-1))),
// with the cumulative percentages finer C[1..n].
double phipercentile(const TarrayD& psi, const TarrayD& cumulative, double k);

// Folk's (1954) textural group of the gravel, sand and mud percentages.
QString folk1954(double gravel, double sand, double mud);
// The verbal classes of Folk and Ward's sorting and skewness; each bound
// belongs to the class above it.
QString folkwardsorting(double x);
QString folkwardskewness(double x);

}  // namespace vemra
