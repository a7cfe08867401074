#pragma once
// The change-point model: piecewise-constant levels shared by the columns of
// a series, k change points cutting the M rows into k + 1 segments, sampled
// by a Metropolis-Hastings style sampler that moves, adds and removes change
// points and updates a noise scale per column.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// Fills the missing values of each column of a[1..M][1..N] in place: rows
// before the first present value take that value, rows after the last one
// take that one, inner gaps are interpolated linearly between their present
// neighbours. The index of the first column without any present value, or 0;
// such a column is left as it is.
std::int32_t interimpute(TarrayDD& a, std::int32_t M, std::int32_t N);

// Mean and standard deviation (divisor count - 1, from the deviations e about
// the mean as sqrt((sum e^2 - (sum e)^2/count)/(count - 1))) of x[first..first + n - 1];
// the deviation is NaN for a single value.
void segmentmeanstd(const double* x, std::int32_t n, double& mu, double& sigma);

// The sorted distinct values of a[0..np - 1] moved to the front; their number.
std::int32_t uniquepoints(std::vector<std::int32_t>& a, std::int32_t np);

struct Tchangepointoptions {
  std::int32_t maxpoints = 10;  // "Max chpoints:"
  std::int32_t nsims = 100000;  // "Simulations:"
};

struct Tchangepoint {
  std::int32_t M = 0, N = 0;
  TarrayD colmeans, colstd;            // [1..N] before standardising; colstd 0 for a column without
                                       // spread (one row, or values equal within rounding)
  std::vector<std::int64_t> histogram; // [0..M] change points counted at each position
  TarrayDD meanmodel;                  // [1..N][1..M] mean standardised level
  TarrayD history;                     // [1..nhistory] log likelihood every thinning iterations
  std::int32_t nhistory = 0;
  std::int32_t nupdated = 0;           // counted iterations
  double avchp = 0;                    // mean number of change points
};

inline constexpr std::int32_t changepointburnin = 20000;
inline constexpr std::int32_t changepointthinning = 10;

// Called every 1000 iterations with the percentage done.
using Tchangepointprogress = std::function<void(int percent)>;

// The sampler on a[1..M][1..N] (no missing values): uniforms from the
// runtime generator, normal deviates from randomnormal, in the documented
// order; the states from iteration changepointburnin on are counted.
Tchangepoint changepoint(const TarrayDD& a, std::int32_t M, std::int32_t N, const Tchangepointoptions& o,
                         const Tchangepointprogress& progress = {});

}  // namespace vemra
