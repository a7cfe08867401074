#include "rasc.h"

namespace vemra {

Trascresult rasc(const Tmyarray& arr, const Trascoptions& options) {
  Trascresult r;
  r.ev = rascevents(arr, options.kc);
  const std::int32_t N = r.ev.N;
  if (N < 2) return r;
  r.s = compute_s(r.ev, options.mc1);
  presort(r.s, N, r.Ai, r.rank, r.s2);
  r.hay = haymethod(r.s2, r.rank, N, options.tol);
  r.irange = computeranges(r.s2, N);
  r.scaling = rascscaling(r.ev, r.rank, options.mc2);
  return r;
}

}  // namespace vemra
