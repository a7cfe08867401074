#pragma once
// The Mantel correlogram of a multivariate sequence (rows in order): the
// mean similarity of rows as a function of their separation, the cosine
// power spectrum of that correlogram, and the scalogram of the similarities
// along the sequence at each separation.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// r[L+1] = (sum over j = 1..M-L of cmat[j+L][j]) / (M - L), L = 0..M div 2:
// the mean of each sub-diagonal of the similarity matrix (lag 0 the mean of
// the diagonal). r is sized M div 2 + 2.
TarrayD mantelcorrelogram(const TarrayDD& cmat, std::int32_t M);

// With K = M div 2 + 1 correlogram values r[1..K] centred by their mean (rc):
// specy[k] = | (1/K) sum over l = 1..K of rc[l] cos((k-1)(l-1) pi / K) |,
// k = 1..K-1, at frequency k - 1, 0 where the sum is below the rounding of
// the centring (1e-12 sum |r[l]|), as it is at frequency 0. specy is sized K.
TarrayD mantelspectrum(const TarrayD& r, std::int32_t K);

struct Tmantelscalogram {
  // w2[lag][position], (M+1) x (M+1); missingvalue where nothing is defined.
  TarrayDD w2;
  // The range of cmat[i][j], i = 1..M, j = 1..M-1, for the colour scale.
  double minsim = 0, maxsim = 0;
};

// Every pair i > j files cmat[i][j] at position (i + j) div 2 and lag i - j;
// along positions each lag d is smoothed by the Gaussian
//   w2[d][q] = sum g(t) T[t] / sum g(t), g(t) = exp(-((t - q)/h)^2), h = d/4,
// over t = q - trunc(h)..q + trunc(h) with a value filed (lags 1 to 3 keep
// their values). The lags run on all cores when parallel, each on its own,
// so the result does not depend on the threads.
Tmantelscalogram mantelscalogram(const TarrayDD& cmat, std::int32_t M, bool parallel = true);

}  // namespace vemra
