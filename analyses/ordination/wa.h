#pragma once
// Weighted averaging: taxon optima and tolerances from the modern samples,
// estimates as (tolerance-weighted) averages of the optima, deshrunk by the
// ratio of standard deviations, and leave-one-out cross-validation that
// rebuilds the whole model without each sample. No widgets.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Twaresult {
  TarrayD uhat, that;  // [1..ntax] optima and tolerances of the full model
  TarrayD xhat;        // [1..nmod] deshrunk estimates of the full model (calibrationundefined: none)
  TarrayD xpal;        // [1..npal] downcore reconstructions (calibrationundefined: zero total)
  TarrayD crossval;    // [1..nmod] leave-one-out estimates (calibrationundefined: none)
  double rmse = 0, rmsep = 0;
  // The power of the variable's unit in each field (numerics/dataunit.h); the
  // root mean squares are taken in the variable's own unit.
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Twaresult;
    field(&T::uhat, 1), field(&T::that, 1), field(&T::xhat, 1), field(&T::xpal, 1), field(&T::crossval, 1);
    field(&T::rmse, 0), field(&T::rmsep, 0);
  }
};

// y: abundances of the nmod modern rows followed by the npal downcore rows
// ([1..nmod + npal][1..ntax], absent taxa 0), x[1..nmod] the observed values.
// Optima u_k = sum y_ik x_i / C_k, tolerances t_k = sqrt(sum y_ik (x_i -
// u_k)^2 / C_k) over the training rows (C_k the taxon's total); a taxon
// without abundance in the training rows is left out of that model. Initial
// estimate sum y_k u_k / t_k^2 / sum y_k / t_k^2 with tolweighted (a
// tolerance 0 taken as the smallest positive one of the model; none positive:
// unweighted), else sum y_k u_k / sum y_k; deshrunk as (initial - a) / b
// with b = sd(initial) / sd(x), a = mean(initial) - b mean(x) over the
// training rows; a model whose b is 0 or undefined (training rows or initial
// estimates without spread, values equal within rounding counting as none)
// gives no estimates (calibrationundefined). A taxon that meets values equal
// within rounding alone has the tolerance 0. The
// models are built with x in its power-of-two unit where x lies beyond
// 2^-64 .. 2^64 (ordinaryunitscale), the results handed back in x's unit. The
// leave-one-out models run on all cores (parallel false:
// on this thread), the same values either way; progress(percent) is called
// on the calling thread between blocks of them.
Twaresult waanalysis(const TarrayDD& y, const TarrayD& x, std::int32_t nmod, std::int32_t npal, std::int32_t ntax,
                     bool tolweighted, const std::function<void(int)>& progress = {}, bool parallel = true);

}  // namespace vemra
