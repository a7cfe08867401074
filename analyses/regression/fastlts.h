#pragma once
// The least trimmed squares line: the line y = a + b x (or y = b x) whose h
// smallest squared residuals, h = trunc((n + p + 1)/2), have the smallest sum,
// found by FAST-LTS (Rousseeuw and Van Driessen 2006, Computing LTS regression
// for large data sets, Data Mining and Knowledge Discovery 12: 29-45): the
// raw LTS coefficients, without consistency factor or reweighting.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// Fits the n pairs x[1..n], y[1..n]: slope b and intercept a (0 with
// zerointercept, which fits y = b x). Steps:
// - both columns standardised robustly (statis); a column without spread
//   fails the fit silently (err), the caller reporting it;
// - at most 2p cases fail with the refusal returned, "The number of rows must
//   be at least 5", so 3 cases pass through the origin;
// - elemental starts: all p-subsets up to 500 (p = 1) or 50 (p = 2) cases,
//   else 500 random ones from the runtime's generator; from 600 cases on,
//   random starts in 2 to 5 groups of the cases and a merged subsample of at
//   most 1500; each start refined by 2 concentration steps, the 10 best of a
//   stage kept; a singular start is skipped when enumerating and in the first
//   two trials of a stage, and drawn again otherwise;
// - the best list's starts refined on all cases by up to 100 concentration
//   steps (fewer for large n p; only the best start above 5000 cases), a start
//   ending one step after its objective stopped changing;
// - every evaluation adjusts the intercept by the univariate MCD of the
//   residuals and keeps the h cases of smallest absolute residual.
// A concentration step whose h cases leave the line undetermined (all their x
// equal) ends the start with its previous coefficients. When no start ever
// gives coefficients, the result is slope 0 and intercept the median of y.
// The runtime's generator is drawn from in the order of the trials before the
// starts of a stage are refined on all cores, so a fixed seed repeats the fit
// on any number of threads.
// For the linear fit window: x, y are the working values of a pair. Returns
// the refusal's text (empty when fitted or when the failure is silent).
QString fastlts(const TarrayD& x, const TarrayD& y, std::int32_t n, double& slope, double& intercept, bool& err,
                bool zerointercept);

// The concentration steps per start of the final stage for n p values: 100 up
// to 100000, 10 up to 200000, then one fewer per 100000 down to 2 up to
// 1000000, and 1 above.
std::int32_t ltsfinalsteps(std::int64_t np);

}  // namespace vemra
