#include "splineboot.h"

#include <algorithm>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/parallel.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::int32_t splinebootblock = 200;

// The scattered pairs of one try: x*, y* of pair i at [i - 1].
struct Tsplinetry {
  std::vector<double> xs, ys;
};

void drawsplinetry(const Tsplinepoints& p, Tgasdev& gd, Tsplinetry& t) {
  t.xs.resize(p.npoints);
  t.ys.resize(p.npoints);
  for (std::int32_t i = 1; i <= p.npoints; ++i) {
    double x = p.x[i];
    if (p.xerrors()) {
      if (p.dx2[i] != 0)
        x = p.dx1[i] + runtimerandom() * (p.dx2[i] - p.dx1[i]);
      else
        x = p.x[i] + p.dx1[i] * gasdev(gd);
    }
    t.xs[i - 1] = x;
    t.ys[i - 1] = p.y[i] + p.yerror(i) * gasdev(gd);
  }
}

// Fits one try and values its spline at the interpolation points, their
// differences and the band points, in that order, into v; false for a
// failed try.
bool fitsplinetry(const Tsplinepoints& p, double factor, const TarrayD& bandx, const Tsplinetry& t,
                  std::vector<double>& v) {
  const std::int32_t n = p.npoints;
  TarrayD xs(n + 1), ys(n + 1);
  std::copy(t.xs.begin(), t.xs.end(), &xs[1]);
  std::copy(t.ys.begin(), t.ys.end(), &ys[1]);
  const Tsplinedata r = reduceties(xs, ys, p.dy, n);
  TarrayDD a;
  if (r.n < 2 || !smooth(r.x, r.y, r.dy, r.n, factor * factor * r.n, a)) return false;
  std::size_t at = 0;
  std::int32_t ilo = 1;
  for (std::int32_t k = 1; k <= p.ninterp; ++k) v[at++] = ppvalu(r.x, a, r.n - 1, p.interpx[k], ilo);
  for (std::int32_t k = 1; k < p.ninterp; ++k, ++at) v[at] = v[k] - v[k - 1];
  ilo = 1;
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) v[at++] = ppvalu(r.x, a, r.n - 1, bandx[k], ilo);
  return true;
}

}  // namespace

double splinebandpoint(const Tsplinepoints& p, std::int32_t k) {
  const double first = p.red.x[1], last = p.red.x[p.red.n];
  return first + (k - 1) * (last - first) / 49.0;
}

Tsplineboot splinebootstrap(const Tsplinepoints& p, double factor, Tgasdev& gd,
                            const std::function<void(int percent)>& progress, bool parallel) {
  const std::int32_t ndiff = std::max(p.ninterp - 1, 0);
  const std::size_t width = static_cast<std::size_t>(p.ninterp + ndiff + splinebandpoints);
  Tsplineboot b;
  b.confx.setlength(splinebandpoints + 1);
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) b.confx[k] = splinebandpoint(p, k);

  std::vector<double> store(static_cast<std::size_t>(splinebootreplicates) * width);
  std::vector<Tsplinetry> tries;
  std::vector<std::vector<double>> values;
  std::vector<char> fitted;
  std::int32_t j = 1, t = 0, report = 200;
  while (j <= splinebootreplicates && t < splinebootattempts) {
    // No more tries than replicates still wanted: every try drawn is used.
    const std::int32_t block =
        std::min({splinebootblock, splinebootattempts - t, splinebootreplicates - j + 1});
    tries.resize(block);
    values.assign(block, std::vector<double>(width));
    fitted.assign(block, 0);
    for (Tsplinetry& one : tries) drawsplinetry(p, gd, one);
    parallelfor(
        0, block - 1, [&](std::int64_t l) { fitted[l] = fitsplinetry(p, factor, b.confx, tries[l], values[l]); },
        parallel);
    for (std::int32_t l = 0; l < block; ++l) {
      ++t;
      if (!fitted[l]) continue;
      std::copy(values[l].begin(), values[l].end(), store.begin() + static_cast<std::ptrdiff_t>((j - 1) * width));
      ++j;
    }
    for (; report <= j - 1 && report <= splinebootreplicates; report += 200)
      if (progress) progress(static_cast<int>(truncate((100.0 * report - 100.0) / splinebootreplicates)));
  }
  b.ok = j > splinebootreplicates;
  if (!b.ok) return b;

  const Tbootpositions at = bootpositions(splinebootreplicates);
  std::vector<double> lo(width), hi(width);
  parallelfor(
      0, static_cast<std::int64_t>(width) - 1,
      [&](std::int64_t c) {
        TarrayD column(splinebootreplicates + 1);
        for (std::int32_t r = 1; r <= splinebootreplicates; ++r)
          column[r] = store[static_cast<std::size_t>(r - 1) * width + static_cast<std::size_t>(c)];
        heapsort(splinebootreplicates, column);
        lo[c] = column[at.lower];
        hi[c] = column[at.upper];
      },
      parallel);
  auto limits = [&](std::size_t from, std::int32_t count, TarrayD& l, TarrayD& h) {
    l.setlength(count + 1);
    h.setlength(count + 1);
    for (std::int32_t k = 1; k <= count; ++k) {
      l[k] = lo[from + k - 1];
      h[k] = hi[from + k - 1];
    }
  };
  limits(0, p.ninterp, b.interplo, b.interphi);
  limits(static_cast<std::size_t>(p.ninterp), ndiff, b.difflo, b.diffhi);
  limits(static_cast<std::size_t>(p.ninterp + ndiff), splinebandpoints, b.conflo, b.confhi);
  return b;
}

}  // namespace vemra
