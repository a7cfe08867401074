/*
 * Computes Lomb-Scargle transforms of unevenly spaced series, cut into windowed segments, and adds
 * up their power. What depends on the times alone is prepared once: redfitlayout fixes the
 * segments and the frequency grid, and redfitstate stores segment times, weights, phases and sums
 * of squares, with tables of cos and sin if they fit the limit. spectra then reads that state for
 * many series at once, spreading frequencies over the cores; spectr is its case of one series, and
 * ftfix gives the complex transform of a single segment. Frequency 1 is zero frequency and is
 * handled apart, from the plain sums.
 */
#include "redfitpower.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <numerics/parallel.h>
#include <numerics/truncate.h>

#include "linedetrend.h"

namespace vemra {

namespace {

constexpr double redfittwopi = 6.283185307179586;
// 1 / sqrt 2, the common factor of the real and imaginary parts in redfitscargle.
constexpr double redfitc1 = 1.0 / 1.4142135623730951;
// Multiply-adds of one chunk of parallel work, and of the work between two
// calls of between().
constexpr double redfitchunkwork = 4.0e6;
constexpr double redfitslabwork = 4.0e8;
// The cost of one evaluated pair of cos and sin, in multiply-adds.
constexpr double redfittrigcost = 40.0;

// The argument of the tables: angular frequency times time less the phase.
inline double redfitangle(double w, double t, double wtau) { return w * t - wtau; }

// Segments follow one another, frequencies run within them: with nfreq 100, k 3 of s 2 is at 100 +
// 2 = 102. Multiplied by nseg it is the start of that pair's row in the tables.
std::size_t redfitpair(const Tredfitlayout& l, std::int32_t k, std::int32_t s) {
  return static_cast<std::size_t>(s - 1) * l.nfreq + (k - 1);
}

// The cos and sin rows of frequency k in segment s: the stored tables, or
// evaluated into the scratch rows.
void redfitrows(const Tredfitstate& st, std::int32_t k, std::int32_t s, std::vector<double>& cs,
                std::vector<double>& sn, const double*& tc, const double*& ts) {
  const Tredfitlayout& l = st.layout;
  if (st.havetrig) {
    // The pointers lead into the state here and into the caller's scratch rows below, so two rows
    // needed at once require two sets of scratch.
    const std::size_t at = redfitpair(l, k, s) * l.nseg;
    tc = st.tcos.data() + at;
    ts = st.tsin.data() + at;
    return;
  }
  cs.resize(l.nseg);
  sn.resize(l.nseg);
  const double w = (k - 1) * l.wz;
  const double wtau = st.phaseoffset(k, s);
  const double* times = st.tseg.data() + static_cast<std::size_t>(s - 1) * l.nseg;
  // Uses the same redfitangle as trig, so the argument is formed alike whether or not tables are
  // kept.
  for (std::int32_t i = 0; i < l.nseg; ++i) {
    const double a = redfitangle(w, times[i], wtau);
    cs[i] = std::cos(a);
    sn[i] = std::sin(a);
  }
  tc = cs.data();
  ts = sn.data();
}

// Runs work(k0, k1) over the frequencies 2..nfreq in chunks of about
// redfitchunkwork, perk being the work of one frequency; the chunks are
// spread over the cores, between() called after every slab of them.
void redfitfrequencies(std::int32_t nfreq, double perk, const std::function<void(std::int32_t, std::int32_t)>& work,
                       const std::function<void()>& between) {
  if (nfreq < 2) return;
  // The clamp gives a chunk at least one frequency. With perk 40000 a chunk is 100 frequencies and
  // a slab 100 chunks; for nfreq 1001 that makes 10 chunks, one slab and no call of between.
  const std::int32_t chunk =
      static_cast<std::int32_t>(std::clamp(redfitchunkwork / std::max(perk, 1.0), 1.0, double(nfreq)));
  const std::int32_t perslab = static_cast<std::int32_t>(std::max(1.0, redfitslabwork / (std::max(perk, 1.0) * chunk)));
  const std::int64_t chunks = (nfreq - 1 + chunk - 1) / chunk;
  for (std::int64_t first = 0; first < chunks; first += perslab) {
    const std::int64_t last = std::min(chunks, first + perslab) - 1;
    parallelfor(first, last, [&](std::int64_t p) {
      // Chunks start at frequency 2. In the case above chunk 0 covers 2..101 and chunk 9 covers
      // 902..1001; the minimum cuts a short last one. No two chunks share a frequency, which lets
      // the work write by k without locks.
      const std::int32_t k0 = 2 + static_cast<std::int32_t>(p) * chunk;
      work(k0, std::min(nfreq, k0 + chunk - 1));
    });
    // Called on the thread that started the work, while no chunk is running, and not after the
    // last slab.
    if (between && last < chunks - 1) between();
  }
}

// The series go through the transform in groups of four, whose values are
// held point by point: v[(g nseg + (i - 1)) 4 + c mod 4] for series c of
// group g = c div 4 (a last group padded with zeros).
constexpr std::size_t redfitgroup = 4;
// Two doubles that the compiler adds and multiplies element by element, an extension of GCC and
// Clang.
typedef double Tredfitpair __attribute__((vector_size(16)));

std::size_t redfitgroups(std::size_t count) { return (count + redfitgroup - 1) / redfitgroup; }

// The detrended, windowed values of segment s of every series, grouped as
// above, and their sums sumx[c].
void redfitsegmentvalues(const Tredfitstate& st, std::int32_t s, const std::vector<const TarrayD*>& series,
                         std::vector<double>& v, std::vector<double>& sumx) {
  const Tredfitlayout& l = st.layout;
  const std::size_t count = series.size();
  // Zeroed as a whole, so the unused places of a last group add nothing to their sums.
  v.assign(redfitgroups(count) * l.nseg * redfitgroup, 0.0);
  sumx.assign(count, 0.0);
  TarrayD ts(l.nseg + 1), xs(l.nseg + 1);
  const std::int32_t start = l.istart(s);
  for (std::int32_t i = 1; i <= l.nseg; ++i) ts[i] = st.tseg[(s - 1) * l.nseg + (i - 1)];
  for (std::size_t c = 0; c < count; ++c) {
    // A copy, so that detrending does not alter the caller's series, which the overlapping next
    // segment reads again.
    for (std::int32_t i = 1; i <= l.nseg; ++i) xs[i] = (*series[c])[start + i];
    detrendwithoutresidue(ts, xs, l.nseg, 0);
    // Series 5 is in group 1 at place 1: it starts at 4 nseg + 1 and takes every fourth slot from
    // there.
    double* out = v.data() + (c / redfitgroup) * l.nseg * redfitgroup + c % redfitgroup;
    double sum = 0;
    for (std::int32_t i = 1; i <= l.nseg; ++i) {
      const double xx = xs[i] * st.weight(i, s);
      out[(i - 1) * redfitgroup] = xx;
      // Summed after weighting: the window can make the sum of a detrended segment differ from 0.
      // It gives the zero frequency and stands in for the sine sum in redfitscargle.
      sum += xx;
    }
    sumx[c] = sum;
  }
}

// Sums of xx tc and xx ts of two frequencies a and b over the segment's
// points, in point order, for the four series of one group (values v of the
// group): r and i of a, then of b.
struct Tredfitsums {
  double ra[4], ia[4], rb[4], ib[4];
};
void redfitsums(const double* tca, const double* tsa, const double* tcb, const double* tsb, const double* v,
                std::int32_t nseg, Tredfitsums& out) {
  // Two pairs per sum cover the four series. Each place adds its own points in order, so a series'
  // sums do not depend on its neighbours in the group.
  Tredfitpair ra0{}, ra1{}, ia0{}, ia1{}, rb0{}, rb1{}, ib0{}, ib1{};
  for (std::int32_t i = 0; i < nseg; ++i) {
    Tredfitpair x0, x1;
    // memcpy loads the pair without requiring v to be aligned to 16 bytes.
    std::memcpy(&x0, v + i * redfitgroup, sizeof x0);
    std::memcpy(&x1, v + i * redfitgroup + 2, sizeof x1);
    const Tredfitpair ca = {tca[i], tca[i]}, sa = {tsa[i], tsa[i]};
    const Tredfitpair cb = {tcb[i], tcb[i]}, sb = {tsb[i], tsb[i]};
    ra0 += x0 * ca;
    ra1 += x1 * ca;
    ia0 += x0 * sa;
    ia1 += x1 * sa;
    rb0 += x0 * cb;
    rb1 += x1 * cb;
    ib0 += x0 * sb;
    ib1 += x1 * sb;
  }
  const auto put = [](double* to, Tredfitpair lo, Tredfitpair hi) {
    std::memcpy(to, &lo, sizeof lo);
    std::memcpy(to + 2, &hi, sizeof hi);
  };
  put(out.ra, ra0, ra1);
  put(out.ia, ia0, ia1);
  put(out.rb, rb0, rb1);
  put(out.ib, ib0, ib1);
}

// Scargle's real and imaginary parts of frequency k of segment s from the
// sums, turned by the phase whose cos and sin are given.
void redfitscargle(const Tredfitstate& st, std::int32_t k, std::int32_t s, double sumr, double sumi, double sumx,
                   double si, double cosp, double sinp, double& ftr, double& fti) {
  const std::size_t p = redfitpair(st.layout, k, s);
  // No guard is needed for scos2: the phase set in trig makes it about half of nseg or more, and
  // scos2 + ssin2 = nseg. The sine sum is the one that can vanish.
  const double rd = redfitc1 * sumr / std::sqrt(st.scos2[p]);
  const double c2 = si * redfitc1;
  double id;
  // When the points fall almost on the zeros of the sine, sumi / sqrt(ssin2) tends to 0 / 0. The
  // limit from the plain sum takes its place, or 0 if the time-weighted cross sum is not
  // negligible.
  if (st.ssin2[p] <= 1e-4) {
    id = c2 * sumx / std::sqrt(double(st.layout.nseg));
    if (std::fabs(st.cross[p]) > 1e-8) id = 0;
  } else {
    id = c2 * sumi / std::sqrt(st.ssin2[p]);
  }
  // A plain rotation: it leaves ftr^2 + fti^2 unchanged, so it matters for the phase of the
  // transform and not for the power.
  ftr = rd * cosp - id * sinp;
  fti = rd * sinp + id * cosp;
}

}  // namespace

// Needs at least two points spanning some time. nseg leaves room for n50 segments overlapping by
// half: 96 points at spacing 1 with n50 2, ofac 2 and hifac 1 give nseg 64, df 1/128 and nfreq 65,
// so the last frequency is 64/128 = 0.5, half the average sampling rate.
Tredfitlayout redfitlayout(const TarrayD& t, std::int32_t np, double ofac, double hifac, std::int32_t n50,
                           std::int32_t iwin) {
  Tredfitlayout l;
  l.np = np;
  l.n50 = n50;
  l.iwin = iwin;
  l.ofac = ofac;
  l.hifac = hifac;
  l.avgdt = (t[np] - t[1]) / (np - 1);
  l.nseg = static_cast<std::int32_t>(truncate(2.0 * np / (n50 + 1)));
  l.df = 1.0 / (ofac * l.avgdt * l.nseg);
  l.nfreq = static_cast<std::int32_t>(truncate(hifac / (2.0 * l.avgdt) / l.df + 1.0));
  l.wz = redfittwopi * l.df;
  return l;
}

// Reckoned in double, where large layouts cannot overflow an integer. The added ones make it
// slightly more than redfitstate allocates: nseg 64, nfreq 65 and n50 2 give 205920 bytes.
double redfittablebytes(const Tredfitlayout& l) {
  return 2.0 * (l.nseg + 1.0) * (l.nfreq + 1.0) * (l.n50 + 1.0) * sizeof(double);
}

// Prepares one pair of frequency and segment in two passes: the first finds the phase, the second
// the rows and sums taken with it. It writes at the pair's own index alone, so different pairs can
// run in parallel, provided the arrays were sized beforehand.
void trig(Tredfitstate& st, std::int32_t k, std::int32_t s) {
  const Tredfitlayout& l = st.layout;
  const double w = (k - 1) * l.wz;
  const double* times = st.tseg.data() + static_cast<std::size_t>(s - 1) * l.nseg;
  double csum = 0, ssum = 0, sumtc = 0, sumts = 0;
  for (std::int32_t i = 0; i < l.nseg; ++i) {
    const double a = 2.0 * w * times[i];
    const double c = std::cos(a), sn = std::sin(a);
    csum += c;
    ssum += sn;
    sumtc += times[i] * c;
    sumts += times[i] * sn;
  }
  // This phase makes the cos and sin rows orthogonal over the uneven times. If both sums nearly
  // vanish, as happens with even spacing, their angle would be rounding noise, and the
  // time-weighted sums decide instead.
  const double watan =
      std::fabs(ssum) > 1e-4 || std::fabs(csum) > 1e-4 ? std::atan2(ssum, csum) : std::atan2(-sumtc, sumts);
  const std::size_t p = redfitpair(l, k, s);
  // The sums were taken at twice the angle, hence the half.
  const double wtau = watan / 2.0;
  st.wtau[p] = wtau;
  st.cosphase[p] = std::cos(wtau);
  st.sinphase[p] = std::sin(wtau);
  double* tc = st.havetrig ? st.tcos.data() + p * l.nseg : nullptr;
  double* ts = st.havetrig ? st.tsin.data() + p * l.nseg : nullptr;
  double cross = 0, scos2 = 0, ssin2 = 0;
  for (std::int32_t i = 0; i < l.nseg; ++i) {
    const double a = redfitangle(w, times[i], wtau);
    const double c = std::cos(a), sn = std::sin(a);
    if (tc) {
      tc[i] = c;
      ts[i] = sn;
    }
    cross += times[i] * c * sn;
    scos2 += c * c;
    ssin2 += sn * sn;
  }
  st.cross[p] = cross;
  st.scos2[p] = scos2;
  st.ssin2[p] = ssin2;
}

Tredfitstate redfitstate(const TarrayD& t, std::int32_t np, double ofac, double hifac, std::int32_t n50,
                         std::int32_t iwin, double tablelimit, const std::function<void()>& between) {
  Tredfitstate st;
  st.layout = redfitlayout(t, np, ofac, hifac, n50, iwin);
  const Tredfitlayout& l = st.layout;
  const std::size_t points = static_cast<std::size_t>(l.nseg) * n50;
  const std::size_t pairs = static_cast<std::size_t>(l.nfreq) * n50;
  // Points in the overlap of two segments are stored once for each, as their weights differ by
  // segment.
  st.tseg.resize(points);
  st.ww.resize(points);
  TarrayD ts(l.nseg + 1), w;
  for (std::int32_t s = 1; s <= n50; ++s) {
    for (std::int32_t i = 1; i <= l.nseg; ++i) ts[i] = t[l.istart(s) + i];
    winwgt(ts, l.nseg, iwin, w);
    for (std::int32_t i = 1; i <= l.nseg; ++i) {
      st.tseg[(s - 1) * l.nseg + (i - 1)] = ts[i];
      st.ww[(s - 1) * l.nseg + (i - 1)] = w[i];
    }
  }
  // Sized before the parallel work, which writes by index. The entries of frequency 1 stay 0,
  // since the work starts at 2 and the callers treat zero frequency by themselves.
  for (auto* v : {&st.wtau, &st.cosphase, &st.sinphase, &st.scos2, &st.ssin2, &st.cross}) v->assign(pairs, 0.0);
  // Decided before trig runs, because trig stores its rows or leaves them out according to this
  // flag.
  st.havetrig = redfittablebytes(l) <= tablelimit;
  if (st.havetrig) {
    st.tcos.resize(pairs * l.nseg);
    st.tsin.resize(pairs * l.nseg);
  }
  redfitfrequencies(
      l.nfreq, double(l.nseg) * n50 * 3 * redfittrigcost,
      [&st, n50](std::int32_t k0, std::int32_t k1) {
        for (std::int32_t s = 1; s <= n50; ++s)
          for (std::int32_t k = k0; k <= k1; ++k) trig(st, k, s);
      },
      between);
  return st;
}

void winwgt(const TarrayD& t, std::int32_t m, std::int32_t iwin, TarrayD& w) {
  w.setlength(m + 1);
  const double tlen = t[m] - t[1];
  double sumsq = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    // The time mapped onto 0..m, so uneven points get the weight of their place in the segment;
    // the first and last time must differ. For m 5 the ends have r = -2/3 and 1, and the Welch
    // weights there are 0.556 and 0.
    const double j = m * (t[i] - t[1]) / tlen;
    const double r = (j - (m / 2.0 - 0.5)) / (m / 2.0 + 0.5);
    double wi = 1.0;
    switch (iwin) {
      case redfitwelch:
        wi = 1.0 - r * r;
        break;
      case redfithanning:
        wi = 0.5 * (1.0 - std::cos(redfittwopi * j / (m - 1)));
        break;
      case redfittriangle:
        wi = 1.0 - std::fabs(r);
        break;
      case redfitblackmanharris:
        wi = 0.4243801 - 0.4973406 * std::cos(redfittwopi * j / (m - 1)) +
             0.0782793 * std::cos(2.0 * redfittwopi * j / (m - 1));
        break;
      default:
        break;
    }
    w[i] = wi;
    sumsq += wi * wi;
  }
  // Brings the sum of squared weights to m, so that windows of different shape keep the same power
  // level; the rectangle's weights stay 1.
  const double scale = std::sqrt(m / sumsq);
  for (std::int32_t i = 1; i <= m; ++i) w[i] *= scale;
}

double winbw(std::int32_t iwin, double df, double ofac) {
  static constexpr double bandwidth[] = {1.21, 1.59, 2.00, 1.78, 2.26};
  if (iwin < 0 || iwin > 4) return 0;
  // df ofac is 1 / (avgdt nseg), so oversampling cancels out. A df of 1/128 with ofac 2 and the
  // Hanning window gives 2 * 2.00 / 128 = 0.03125. A code outside the table gives 0.
  return df * ofac * bandwidth[iwin];
}

double getdof(std::int32_t iwin, std::int32_t n50) {
  static constexpr double overlap[] = {0.5, 0.344, 0.167, 0.25, 0.096};
  const double c = overlap[std::clamp(iwin, 0, 4)];
  // Overlapping segments are correlated and count for less than 2 each: two Hanning segments give
  // 4 / 1.0279 = 3.89 instead of 4. With one segment the terms in c2 cancel, leaving 2 for each
  // window.
  const double c2 = 2.0 * c * c;
  return 2.0 * n50 / (1.0 + c2 - c2 / n50);
}

void ftfix(const Tredfitstate& st, std::int32_t iseg, const TarrayD& xx, double si, double tzero, TarrayD& ftrx,
           TarrayD& ftix) {
  const Tredfitlayout& l = st.layout;
  if (ftrx.length() < l.nfreq + 1) ftrx.setlength(l.nfreq + 1);
  if (ftix.length() < l.nfreq + 1) ftix.setlength(l.nfreq + 1);
  double sumx = 0;
  for (std::int32_t i = 1; i <= l.nseg; ++i) sumx += xx[i];
  ftrx[1] = sumx / std::sqrt(double(l.nseg));
  ftix[1] = 0;
  std::vector<double> v(static_cast<std::size_t>(l.nseg) * redfitgroup, 0.0), cs, sn;
  // The single series takes the first place of a group; the other three stay zero and their sums
  // are not read.
  for (std::int32_t i = 1; i <= l.nseg; ++i) v[(i - 1) * redfitgroup] = xx[i];
  Tredfitsums sums;
  for (std::int32_t k = 2; k <= l.nfreq; ++k) {
    const double* tc;
    const double* ts;
    redfitrows(st, k, iseg, cs, sn, tc, ts);
    // The same rows are passed for both frequencies, as one is wanted; the second set of sums is
    // ignored.
    redfitsums(tc, ts, tc, ts, v.data(), l.nseg, sums);
    // Subtracting the angle at tzero moves the origin of time, so that transforms taken with
    // different phases refer to a common zero.
    const double phase = st.phaseoffset(k, iseg) - (k - 1) * l.wz * tzero;
    redfitscargle(st, k, iseg, sums.ra[0], sums.ia[0], sumx, si, std::cos(phase), std::sin(phase), ftrx[k], ftix[k]);
  }
}

void spectr(const Tredfitstate& st, const TarrayD& x, TarrayD& frq, TarrayD& gxx) {
  std::vector<TarrayD> out(1);
  spectra(st, {&x}, out);
  const std::int32_t nfreq = st.layout.nfreq;
  if (frq.length() < nfreq + 1) frq.setlength(nfreq + 1);
  if (gxx.length() < nfreq + 1) gxx.setlength(nfreq + 1);
  for (std::int32_t k = 1; k <= nfreq; ++k) {
    // Counts from 0, so frq[1] is 0 and frq[2] equals df, which redfitcompute relies on.
    frq[k] = (k - 1) * st.layout.df;
    gxx[k] = out[0][k];
  }
}

void spectra(const Tredfitstate& st, const std::vector<const TarrayD*>& series, std::vector<TarrayD>& gxx,
             const std::function<void()>& between) {
  const Tredfitlayout& l = st.layout;
  const std::size_t count = series.size();
  gxx.resize(count);
  // Starts from zeros, since the power of the segments is added up below.
  for (TarrayD& g : gxx) g = TarrayD(l.nfreq + 1);
  std::vector<std::vector<double>> values(l.n50 + 1), sumx(l.n50 + 1);
  for (std::int32_t s = 1; s <= l.n50; ++s) {
    // Done for all segments before the parallel part, which then merely reads values and sumx.
    redfitsegmentvalues(st, s, series, values[s], sumx[s]);
    for (std::size_t c = 0; c < count; ++c) {
      const double ftr = sumx[s][c] / std::sqrt(double(l.nseg));
      gxx[c][1] += ftr * ftr + 0.0;
    }
  }
  const double perk =
      double(l.nseg) * l.n50 * (2.0 * redfitgroups(count) * redfitgroup + (st.havetrig ? 0.0 : redfittrigcost));
  redfitfrequencies(
      l.nfreq, perk,
      [&](std::int32_t k0, std::int32_t k1) {
        // Scratch belongs to the chunk, so parallel chunks do not share it, and there are two sets
        // because the rows of two frequencies are in use together.
        std::vector<double> csa, sna, csb, snb;
        Tredfitsums sums;
        // Frequency k of segment s from the sums r, i of the series of group g.
        const auto add = [&](std::int32_t k, std::int32_t s, std::size_t g, const double* r, const double* i) {
          const std::size_t p = redfitpair(l, k, s);
          // Stops at count, which leaves out the padded places of the last group.
          for (std::size_t c = g * redfitgroup; c < std::min(count, (g + 1) * redfitgroup); ++c) {
            double ftr, fti;
            redfitscargle(st, k, s, r[c % redfitgroup], i[c % redfitgroup], sumx[s][c], 1.0, st.cosphase[p],
                          st.sinphase[p], ftr, fti);
            // Each k lies in a single chunk, and segments are added in order within it, so neither
            // a lock nor the number of cores comes into the result.
            gxx[c][k] += ftr * ftr + fti * fti;
          }
        };
        for (std::int32_t s = 1; s <= l.n50; ++s)
          for (std::int32_t k = k0; k <= k1; k += 2) {
            // Frequencies go in pairs to share one pass over the values. A chunk 2..4 gives 2 with
            // 3, then 4 with itself, where the second half is computed but not added.
            const std::int32_t kb = std::min(k + 1, k1);
            const double *tca, *tsa, *tcb, *tsb;
            redfitrows(st, k, s, csa, sna, tca, tsa);
            redfitrows(st, kb, s, csb, snb, tcb, tsb);
            for (std::size_t g = 0; g < redfitgroups(count); ++g) {
              redfitsums(tca, tsa, tcb, tsb, values[s].data() + g * l.nseg * redfitgroup, l.nseg, sums);
              add(k, s, g, sums.ra, sums.ia);
              if (kb != k) add(kb, s, g, sums.rb, sums.ib);
            }
          }
      },
      between);
  // As nseg df ofac is 1 / avgdt, this equals 2 avgdt / n50: the mean over the segments as a
  // one-sided density. Spacing 1 and two segments give a factor of 1.
  const double scale = 2.0 / (l.n50 * l.nseg * l.df * l.ofac);
  for (TarrayD& g : gxx)
    for (std::int32_t k = 1; k <= l.nfreq; ++k) g[k] *= scale;
}

}  // namespace vemra
