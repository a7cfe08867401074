#pragma once
// Weighted-averaging partial least squares: the fit with a chosen number of
// components, its apparent and leave-one-out errors, and the bootstrap
// prediction errors of the downcore samples on the runtime generator. No
// widgets.

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include <numerics/arrays.h>

namespace vemra {

struct Twaplsmodel {
  TarrayD uhat;           // [1..ntax] the species coefficients, centred (without xbar)
  TarrayD fitted;         // [1..n] fitted values of the last regression plus xbar
  double xbar = 0;        // abundance-weighted mean of x over the training rows
  std::vector<char> use;  // [1..ntax] taxa with abundance in the training rows
};

// The fit on the training rows rows[0..n - 1] of y ([..][1..ntax], absent
// taxa 0) with observed x[row], ncomp components (ter Braak and Juggins'
// algorithm, ter Braak & Juggins 1993, Hydrobiologia 269/270: 485): x centred on
// its weighted mean (and scaled by a power of two, undone exactly at the end,
// so that values near 1e140 or 1e-300 are fitted as values near 1); per component the species scores u_ck = sum y_ik r_i /
// C_k, the sample scores r_i = sum y_ik u_ck / R_i, each earlier component's
// share f = sum R_i r_i r_ei / T taken off both, r_i -= f r_ei and u_ck -= f
// u_ek (T the grand total: the stored scores are not rescaled), and the
// weighted regression of the centred x on all components so far with
// intercept (gaussinvert of Z^T diag(R) Z / T); its residuals start
// the next component. u hat_k = beta_1 + sum_c beta_(c+1) u_ck from the last
// regression, so that sum_k y_ik u hat_k / R_i is the fitted value of
// training row i. A taxon without abundance in the training rows is left
// out. False when an inversion fails.
bool waplsfit(const TarrayDD& y, const TarrayD& x, const std::vector<std::int32_t>& rows, std::int32_t ntax,
              std::int32_t ncomp, Twaplsmodel& m);
// sum y_k u hat_k / sum y_k + xbar over the taxa of the model;
// calibrationundefined when the sample has none of them.
double waplsestimate(const Twaplsmodel& m, const double* y, std::int32_t ntax);

struct Twaplsresult {
  // Why the fit on all modern rows failed ("WA-PLS failed: singular matrix -
  // reduce the number of components"); nothing else is set then.
  QString refusal;
  TarrayD uhat;         // [1..ntax] u hat + xbar, as the "Optima" table shows them
  TarrayD xhat;         // [1..nmod] apparent estimates (the last regression's fitted values)
  TarrayD xpal;         // [1..npal] reconstructions (calibrationundefined: zero total)
  TarrayD crossval;     // [1..nmod] leave-one-out estimates (calibrationundefined: failed)
  double rmse = 0, rmsep = 0;
};

// y: the nmod modern rows then the npal downcore rows; x[1..nmod]. The
// leave-one-out fits run on all cores (parallel false: on this thread), the
// same values either way; progress(percent) between blocks.
Twaplsresult waplsanalysis(const TarrayDD& y, const TarrayD& x, std::int32_t nmod, std::int32_t npal,
                           std::int32_t ntax, std::int32_t ncomp, const std::function<void(int)>& progress = {},
                           bool parallel = true);

inline constexpr std::int32_t waplscycles = 2000;

struct Twaplsbootstrap {
  bool singular = false;  // a cycle's inversion failed: no errors
  std::int32_t usable = 0;
  TarrayD rmsep;          // [1..npal] bootstrap RMSEP (calibrationundefined: none)
};

// cycles resamples of the nmod modern rows, drawn first, cycle by cycle and
// one draw at a time, from the runtime generator (a row number 1..nmod each).
// A cycle whose resample misses a taxon entirely is not usable. Over the
// usable cycles: m_j the mean estimate of downcore row j, o_s the mean
// out-of-bag estimate of modern row s, s2^2 = sum (x_s - o_s)^2 / count over
// the modern rows ever out of bag, s1_j^2 = sum (estimate - m_j)^2 / usable,
// RMSEP_j = sqrt(s1_j^2 + s2^2). The cycles are fitted on all cores
// (parallel false: on this thread) and reduced in cycle order.
Twaplsbootstrap waplsbootstrap(const TarrayDD& y, const TarrayD& x, std::int32_t nmod, std::int32_t npal,
                               std::int32_t ntax, std::int32_t ncomp, std::int32_t cycles = waplscycles,
                               const std::function<void(int)>& progress = {}, bool parallel = true);

}  // namespace vemra
