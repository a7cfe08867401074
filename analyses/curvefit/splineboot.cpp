#include "splineboot.h"

#include <QThreadPool>

#include <algorithm>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/parallel.h>
#include <numerics/runpool.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::int32_t splinebootblock = 200;

// The scattered pairs of one try: x*, y* of pair i at [i], kept from block
// to block.
struct Tsplinetry {
  TarrayD xs, ys;
};

// The pairs ordered by x: the sorted x and the index of each pair.
struct Tsplineorder {
  TarrayD x;
  TarrayI ind;
};

// What one fitting thread reuses from try to try: the order of the try's
// pairs (when x scatters), their tie reduction, the spline and its band work.
struct Tsplinefitwork {
  Tsplineorder order;
  Tsplinedata red;
  TarrayDD a;
  Tsmoothwork band;
};

void drawsplinetry(const Tsplinepoints& p, Tgasdev& gd, Tsplinetry& t) {
  if (t.xs.length() != p.npoints + 1) {
    t.xs.setlength(p.npoints + 1);
    t.ys.setlength(p.npoints + 1);
  }
  for (std::int32_t i = 1; i <= p.npoints; ++i) {
    double x = p.x[i];
    if (p.xerrors()) {
      if (p.dx2[i] != 0)
        x = p.dx1[i] + runtimerandom() * (p.dx2[i] - p.dx1[i]);
      else
        x = p.x[i] + p.dx1[i] * gasdev(gd);
    }
    t.xs[i] = x;
    t.ys[i] = p.y[i] + p.yerror(i) * gasdev(gd);
  }
}

// Fits one try and values its spline at the interpolation points, their
// differences and the band points, in that order, into v; false for a
// failed try. fixed, when given, is the order of the pairs' x, which every
// try shares when x does not scatter.
bool fitsplinetry(const Tsplinepoints& p, double factor, const TarrayD& bandx, const Tsplinetry& t,
                  const Tsplineorder* fixed, Tsplinefitwork& w, double* v) {
  const std::int32_t n = p.npoints;
  if (!fixed) sortabscissae(t.xs, n, w.order.x, w.order.ind);
  const Tsplineorder& order = fixed ? *fixed : w.order;
  mergeties(order.x, order.ind, t.ys, p.dy, n, w.red);
  // Fitted in the units of the data's own spline, where values near 1E-298
  // keep their smoothing parameter.
  putinunits(w.red, p.red.xunit, p.red.yunit);
  const Tsplinedata& r = w.red;
  if (r.n < 2 || !smooth(r.x, r.y, r.dy, r.n, factor * factor * r.n, w.a, w.band)) return false;
  const auto value = [&](double x, std::int32_t& ilo) { return ppvalu(r.x, w.a, r.n - 1, x * r.xunit, ilo) / r.yunit; };
  std::size_t at = 0;
  std::int32_t ilo = 1;
  for (std::int32_t k = 1; k <= p.ninterp; ++k) v[at++] = value(p.interpx[k], ilo);
  for (std::int32_t k = 1; k < p.ninterp; ++k, ++at) v[at] = v[k] - v[k - 1];
  ilo = 1;
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) v[at++] = value(bandx[k], ilo);
  return true;
}

}  // namespace

double splinebandpoint(const Tsplinepoints& p, std::int32_t k) {
  const double first = p.red.datax(1), last = p.red.datax(p.red.n);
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
  std::vector<Tsplinetry> tries(splinebootblock);
  std::vector<double> values(static_cast<std::size_t>(splinebootblock) * width);
  std::vector<char> fitted(splinebootblock);
  Tsplineorder fixedorder;
  if (!p.xerrors()) sortabscissae(p.x, p.npoints, fixedorder.x, fixedorder.ind);
  const Tsplineorder* fixed = p.xerrors() ? nullptr : &fixedorder;
  // Consecutive tries in chunks, one work space per chunk, kept over the
  // blocks; every try is fitted the same way whichever thread takes it.
  const std::int32_t threads = parallel ? std::max(1, runpool().maxThreadCount()) : 1;
  std::vector<Tsplinefitwork> works(static_cast<std::size_t>(std::min(splinebootblock, 4 * threads)));
  std::int32_t j = 1, t = 0, report = 200;
  while (j <= splinebootreplicates && t < splinebootattempts) {
    // No more tries than replicates still wanted: every try drawn is used.
    const std::int32_t block =
        std::min({splinebootblock, splinebootattempts - t, splinebootreplicates - j + 1});
    for (std::int32_t l = 0; l < block; ++l) drawsplinetry(p, gd, tries[l]);
    const auto chunks = static_cast<std::int32_t>(std::min<std::size_t>(works.size(), block));
    parallelfor(
        0, chunks - 1,
        [&](std::int64_t c) {
          for (auto l = c * block / chunks; l < (c + 1) * block / chunks; ++l)
            fitted[l] = fitsplinetry(p, factor, b.confx, tries[l], fixed, works[c], &values[l * width]);
        },
        parallel);
    for (std::int32_t l = 0; l < block; ++l) {
      ++t;
      if (!fitted[l]) continue;
      const double* from = &values[static_cast<std::size_t>(l) * width];
      std::copy(from, from + width, &store[static_cast<std::size_t>(j - 1) * width]);
      ++j;
    }
    for (; report <= j - 1 && report <= splinebootreplicates; report += 200)
      if (progress) progress(static_cast<int>(truncate((100.0 * report - 100.0) / splinebootreplicates)));
  }
  if (j <= splinebootreplicates) {
    b.refusal = QStringLiteral("Bootstrapping failed");
    return b;
  }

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
