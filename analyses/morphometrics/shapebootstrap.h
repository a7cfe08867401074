#pragma once
// The eigenvalue bootstrap of the shape principal components: B replicates
// of the rows drawn with replacement, each centred and decomposed again, its
// components matched to those of the full data by the largest absolute
// correlation of their loadings, and the 2.5 % and 97.5 % order statistics of
// each component's percent of variance as its limits (Peres-Neto, Jackson and
// Somers 2003, Ecology 84: 2347, simple percentile interval).

#include <cstdint>

#include "shapepca.h"

namespace vemra {

// Runs the bootstrap on bootfrom (M x N, imputed and not centred; pairwise
// deletion keeps its missing cells, which each replicate decomposes as 0
// after centring) and stores r.bootn, r.bootok and the limits of components
// 1..numcomp (percentilelimits; missingvalue with a single replicate).
//
// The row numbers are drawn from the runtime's generator in replicate order
// (runtimerandom(M), M per replicate), a block of `progressevery` replicates at a
// time on the calling thread; the replicates of a block are decomposed on all
// cores and their outcomes taken in replicate order, so that the results and
// the generator's state do not depend on the number of threads. progress
// (percent (i 100 - 100) / B) is called before each replicate i that is a
// multiple of progressevery. The matching's "Zero variance" is a warning, given
// once; the first failed replicate ends the bootstrap without limits: the
// warning "Total variance is zero in bootstrap replicate" keeps the run, the
// refusal "SVD did not converge" fails it. A store of B x numcomp values
// that cannot be allocated gives the warning "Not enough memory for the
// bootstrap" and no limits. Warnings are appended to r.warnings.
void shapebootstrap(Tshapepcaresult& r, const TarrayDD& bootfrom, std::int32_t B, std::int32_t progressevery,
                    const Tshapeprogress& progress);

}  // namespace vemra
