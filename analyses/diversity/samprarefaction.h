#pragma once
// Sample-based rarefaction (Mao's tau) of an incidence table (taxa in rows,
// samples in columns) with its extrapolation to four times the samples.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tsamprarefaction {
  std::int32_t H = 0;  // samples
  TarrayD Q;           // [1..H] taxa occurring in exactly k samples
  double sobs = 0, sest = 0;
  TarrayD tau, sigma;  // [1..4H]: 1..H interpolated, H + 1..4H extrapolated
};

// C(H - h, k) / C(H, k), 0 when k + h > H; lnf[i] = ln i! for i = 0..H.
double alphajh(const TarrayD& lnf, std::int32_t H, std::int32_t k, std::int32_t h);

// The weight of Q_i in the delta-method variance of the richness k samples
// beyond H, for i = 1 and 2 (1 for every other i).
double dsdQ(std::int32_t H, std::int32_t i, std::int32_t k, double Q1, double Q2);

// Mao's tau (Colwell, Mao & Chang 2004): tau_h = S_obs - sum_k alpha_kh Q_k,
// sigma_h^2 = sum_k (1 - alpha_kh)^2 Q_k - tau_h^2 / S_est with S_est by
// Chao 2 (bias-corrected when Q2 = 0); beyond H the extrapolation of Colwell
// et al. (2012), S_obs + Q0 (1 - (1 - Q1 / (Q1 + H Q0))^e), with the
// delta-method SD sum_ij c_ij d_i d_j taken in its O(H) form
// sum Q_i d_i^2 - (sum Q_i d_i)^2 / S_est (d_i = 1 beyond i = 2). With
// Q1 = 0 the extrapolation stays at S_obs with SD 0. A cell counts as an
// occurrence when it is above 0 and not missing.
Tsamprarefaction samprarefaction(const TarrayDD& table, std::int32_t taxa, std::int32_t samples);

}  // namespace vemra
