#pragma once
// Shareholder quorum subsampling (Alroy 2010): the richness of a sample of
// taxon counts at a fixed coverage, by repeated random draws of individuals.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Tsqsoptions {
  double quorum = 0.5;
  std::int64_t trials = 1000;
  bool ignoresingletons = false, ignoredominant = false;
};

// Why a sample has no S_SQS.
enum class Tsqsstop { none, zerocoverage, quotatoolarge };

struct Tsqssample {
  std::int64_t N = 0, S = 0;
  double u = 0;     // Good's u
  double ssqs = 0;  // S_SQS, set when stop is none
  Tsqsstop stop = Tsqsstop::none;
};

// One sample: values[1..nall] above 0 and not missing are taxa with count
// the truncated value. Good's u = 1 - f1 / (N - d) (d the dominant count
// when it is ignored, else 0); p_i = (n_i - (f1 + f2/2) / S) / (N - d). Each
// trial draws individuals without replacement from the pool (the runtime
// generator's integer draw) until the frequencies of the taxa seen reach the
// quorum, the taxon that reaches it counted when a uniform draw of [0, 1) is
// at most its p. S_SQS is the geometric mean of the trials' richness R_t > 0
// times their share of the trials. progress, when given, is told the share
// of the trials done (0 to 1) every 10000 trials. The pool takes some bytes
// per individual: the caller keeps N within maxdrawnindividuals
// (countlimits.h).
Tsqssample sqssample(const TarrayD& values, std::int32_t nall, const Tsqsoptions& options,
                     const std::function<void(double)>& progress = {});

}  // namespace vemra
