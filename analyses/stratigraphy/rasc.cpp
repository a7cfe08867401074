/*
 * Chains ranking and scaling: haymethod refines presort's matrix and rank in place, so the ranges
 * and the scaling, which read them, must come after it; an empty progress is skipped.
 */
#include "rasc.h"

namespace vemra {

Trascresult rasc(const Tmyarray& arr, const Trascoptions& options, const std::function<void(int)>& progress) {
  const auto done = [&progress](int percent) {
    if (progress) progress(percent);
  };
  Trascresult r;
  r.ev = rascevents(arr, options.kc);
  const std::int32_t N = r.ev.N;
  if (N < 2) return r;
  r.s = compute_s(r.ev, options.mc1);
  presort(r.s, N, r.Ai, r.rank, r.s2);
  done(20);
  r.hay = haymethod(r.s2, r.rank, N, options.tol);
  r.irange = computeranges(r.s2, N);
  done(50);
  r.scaling = rascscaling(r.ev, r.rank, options.mc2);
  done(100);
  return r;
}

}  // namespace vemra
