#pragma once
// Multivariate allometry (Jolicoeur 1963, Biometrics 19: 497): the first
// principal component of the log-transformed, centred measurements; each
// variable's allometric coefficient is its loading on that component divided
// by the mean loading, so that isometry gives 1 for every variable. A
// bootstrap of 1999 replicates over the specimens gives each coefficient a
// 95 % interval, the percentile limits reflected about the estimate (the
// "basic" bootstrap interval, Davison and Hinkley 1997, eq. 5.6).

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

inline constexpr std::int32_t allometryreplicates = 1999;

struct Tallometryresult {
  std::int32_t M = 0, N = 0;
  TarrayD coeffs;          // 1..N
  double pc1percent = 0;   // 100 d_1 / sum |d_k|
  // The 50th and 1950th of the 1999 sorted replicate coefficients (perc5,
  // perc95) and the interval (2 c - perc95, 2 c - perc5); missingvalue
  // everywhere when a replicate's decomposition failed.
  TarrayD perc5, perc95, lower, upper;
  bool limits = false;
  QString refusal;       // why there are no coefficients; empty after success
  QStringList warnings;  // "SVD did not converge" of a replicate: the limits are missing
};

// The refusal of a selection, or an empty text: "At least two rows and
// columns must be selected", then row by row the first cell that is missing
// ("Missing values not supported") or not positive ("Zero or negative values
// not allowed").
QString allometryrefusal(const Tmyarray& data);

// The natural logarithms of the record's values (all positive).
TarrayDD allometrylogs(const Tmyarray& data);

// The coefficients of the M x N logged data and their bootstrap: replicate r
// = 1..1999 takes rows k + 1, k = runtimerandom(M) for i = 1..M in turn (all
// rows of all replicates drawn first, in that order); the replicates are
// decomposed on all cores. A column whose values are equal within rounding,
// in the data or in a replicate, is centred to exactly 0: it has no spread
// and loads 0 on the component. The refusal "Total variance is zero"
// (every column equal within rounding: identical specimens), "SVD did not
// converge" of the full data or "Allometric coefficients undefined (zero
// mean loading)" (a mean loading below 1e-12 in magnitude, the loadings
// being a unit vector); a replicate whose decomposition fails gives the
// warning "SVD did not converge" once and leaves the limits missing.
Tallometryresult multallometry(const TarrayDD& logs, std::int32_t M, std::int32_t N);

}  // namespace vemra
