#include "normalitytests.h"

#include <numerics/normality.h>
#include <numerics/random.h>
#include <numerics/series.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// step(tests done, share of the next one done) follows the Monte Carlo
// samples of the column's three tests.
void testcolumn(const Tcolumn& col, std::int32_t M, Tnormalitycolumn& r,
                const std::function<void(int, double)>& step) {
  TarrayD x(col.n + 1);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= col.nall; ++i)
    if (!ismissing(col.vec[i])) x[++n] = col.vec[i];
  r.n = n;
  if (n == 0) return;
  // The four statistics are free of the data's scale: a power of two (exact)
  // brings the largest value near 1, so that squares of values near 1E140
  // do not overflow nor those of values near 1E-300 underflow.
  const double scale = unitscale(x, n);
  for (std::int32_t i = 1; i <= n; ++i) x[i] *= scale;
  heapsort(n, x);
  bool init = false;
  TarrayD a(n / 2 + 1);
  shapirowilk(init, x, n, n, n / 2, a, r.w, r.pw, 0);
  resetgauss(0);
  jarquebera(x, n, M, r.jb, r.pjb, r.pjbmc, [&step](double share) { step(0, share); });
  step(1, 0);
  andersondarling(x, n, M, r.a2, r.pa2, r.pa2mc, [&step](double share) { step(1, share); });
  step(2, 0);
  lilliefors(x, n, M, r.l, r.pl, r.plmc, [&step](double share) { step(2, share); });
  step(3, 0);
  r.tested = !ismissing(r.jb) && !ismissing(r.a2);
}

}  // namespace

std::vector<Tnormalitycolumn> normalitytests(const Tcolumns& c, std::int32_t M,
                                             const std::function<void(int)>& progress) {
  std::vector<Tnormalitycolumn> out(c.columnlist.size());
  const double steps = 3.0 * static_cast<double>(out.size());
  for (std::size_t k = 0; k < out.size(); ++k) {
    const auto step = [&](int tests, double share) {
      if (progress) progress(static_cast<int>(100.0 * (3.0 * static_cast<double>(k) + tests + share) / steps));
    };
    out[k].name = c.columnlist[k]->name;
    testcolumn(*c.columnlist[k], M, out[k], step);
  }
  return out;
}

}  // namespace vemra
