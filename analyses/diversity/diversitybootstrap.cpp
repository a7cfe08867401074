// Bootstrap limits of the diversity indices of one sample.

#include "diversitybootstrap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/mathfunctions.h"
#include "numerics/parallel.h"
#include "numerics/random.h"
#include "numerics/sorting.h"
#include "numerics/truncate.h"

namespace vemra {

namespace {

// The twelve replicate series, in the order they are filled.
enum Tdivseries : int {
  // The values index both Tdivreplicate::v and the vector of series, and divseriescount must stay
  // last because it sizes them. Menhinick, Margalef and Fisher's alpha have no series, as their
  // limits follow from those of S.
  serS, serD, serH, serSimpson, serJ, serBerger, serEvenness, serBrillouin, serChao1, serIChao1, serACE, serSquares,
  divseriescount
};

// Replicate totals above this size compute lnGamma and p ln p per draw rather
// than from tables indexed by the drawn count.
constexpr std::int64_t divtablelimit = 1000000;

// ln Gamma(x + 1) and (x / N) ln(x / N) for drawn counts x, tabulated when the
// sample is small enough; each entry is the very value computed per draw.
class Tdivterms {
 public:
  // The tables have Nint + 1 entries because a single taxon can draw all Nint individuals, and the
  // Brillouin index looks up lng(Nint) itself.
  Tdivterms(std::int64_t Nint, double N) : N_(N) {
    if (Nint > divtablelimit) return;
    lng_.resize(static_cast<std::size_t>(Nint) + 1);
    plnp_.resize(static_cast<std::size_t>(Nint) + 1);
    for (std::int64_t x = 0; x <= Nint; ++x) lng_[static_cast<std::size_t>(x)] = lngamma(static_cast<double>(x) + 1.0);
    // Starts at 1, since ln 0 is not finite; entry 0 keeps the 0 from resize.
    for (std::int64_t x = 1; x <= Nint; ++x) plnp_[static_cast<std::size_t>(x)] = plnpof(x);
  }
  double lng(std::int64_t x) const {
    return lng_.empty() ? lngamma(static_cast<double>(x) + 1.0) : lng_[static_cast<std::size_t>(x)];
  }
  double plnp(std::int64_t x) const { return plnp_.empty() ? plnpof(x) : plnp_[static_cast<std::size_t>(x)]; }

 private:
  double plnpof(std::int64_t x) const {
    const double p = static_cast<double>(x) / N_;
    return p * std::log(p);
  }
  double N_;
  std::vector<double> lng_, plnp_;
};

struct Tdivreplicate {
  double v[divseriescount];
};

// The indices of one replicate of drawn counts x[1..S].
Tdivreplicate evaluatereplicate(const std::int64_t* x, std::int32_t S, const Tdivsample& pt, const Tdivterms& terms,
                                const Tdivoptions& opt) {
  // N is the sample's real total and not the sum of the draws, so each replicate is scaled like
  // the point values.
  const double N = pt.N, A = (N - 1.0) / N;
  std::int64_t Sst = 0, F[5] = {}, mx = 0, Srare = 0, Nrare = 0, Sabund = 0, f[11] = {};
  double sumx2 = 0.0, H = 0.0, sumlng = 0.0, D = 0.0;
  for (std::int32_t i = 1; i <= S; ++i) {
    const std::int64_t xi = x[i];
    // Taxa that drew nothing are absent from the replicate. Skipping them also keeps F[xi] and
    // f[xi] within their arrays and ln p finite.
    if (xi <= 0) continue;
    ++Sst;
    if (xi <= 4) ++F[xi];
    mx = std::max(mx, xi);
    if (xi <= 10) {
      ++Srare;
      Nrare += xi;
      ++f[xi];
    } else {
      ++Sabund;
    }
    const double xd = static_cast<double>(xi);
    sumx2 += xd * xd;
    H -= terms.plnp(xi);
    sumlng += terms.lng(xi);
    if (opt.unbiased)
      D += xd * (xd - 1.0);
    else
      D += (xd / N) * (xd / N);
  }
  const double Sd = static_cast<double>(Sst), F1 = static_cast<double>(F[1]), F2 = static_cast<double>(F[2]);
  Tdivreplicate r;
  // When all taxa are singletons the denominator vanishes (4 singletons: 16 - 4 * 4 = 0), and the
  // index is set to 0 for that replicate.
  const double sqden = N * N - F1 * Sd;
  r.v[serSquares] = sqden > 0.0 ? Sd + F1 * F1 * sumx2 / sqden : 0.0;
  // `base` keeps the classic Chao-1 for iChao-1, while `chao1` may be the unbiased form. With S =
  // 10, F1 = 4, F2 = 2 and N = 20, base is 10 + 0.95 * 16 / 4 = 13.8 and the unbiased value 10 +
  // 0.95 * 12 / 6 = 11.9.
  double chao1 = Sd, base = Sd;
  if (F[1] > 0 && F[2] > 0) {
    base = chao1 = Sd + A * F1 * F1 / (2.0 * F2);
    if (opt.unbiased) chao1 = Sd + A * F1 * (F1 - 1.0) / (2.0 * (F2 + 1.0));
  } else if (F[1] > 1 && F[2] == 0) {
    base = chao1 = Sd + A * F1 * (F1 - 1.0) / 2.0;
  }
  r.v[serChao1] = chao1;
  r.v[serIChao1] = ichao1from(base, F1, F2, static_cast<double>(F[3]), static_cast<double>(F[4]), N);
  double sumk = 0.0;
  for (int k = 1; k <= 10; ++k) sumk += static_cast<double>(k) * (k - 1.0) * static_cast<double>(f[k]);
  const double ace = acefrom(Sd, static_cast<double>(Srare), static_cast<double>(Sabund), static_cast<double>(Nrare),
                             F1, sumk, chao1);
  r.v[serACE] = ace;
  r.v[serBrillouin] = (terms.lng(pt.Nint) - sumlng) / N;
  if (opt.unbiased) D /= N * (N - 1.0);
  r.v[serD] = D;
  r.v[serSimpson] = 1.0 - D;
  // Equitability takes H before the correction below, so this line has to stay ahead of it;
  // evenness and the stored H take the corrected value.
  r.v[serJ] = Sst > 1 ? H / std::log(Sd) : 0.0;
  if (opt.unbiased) H += ((opt.acefors ? ace : Sd) - 1.0) / (2.0 * N);
  r.v[serH] = H;
  if (opt.acefors)
    r.v[serEvenness] = ace <= 0.0 ? 0.0 : std::exp(H) / ace;
  else
    r.v[serEvenness] = Sst <= 0 ? 0.0 : std::exp(H) / Sd;
  r.v[serBerger] = static_cast<double>(mx) / N;
  r.v[serS] = Sd;
  return r;
}

}  // namespace

// B = 9999 gives positions 249 and 9749. With B = 30 the lower product is 0.75, which cuts to 0
// and is raised to 1, since the sorted series start at 1.
void divbootpositions(std::int32_t B, std::int32_t& lo, std::int32_t& hi) {
  lo = std::max<std::int32_t>(1, static_cast<std::int32_t>(truncate(0.025 * B)));
  hi = std::max<std::int32_t>(1, static_cast<std::int32_t>(truncate(0.975 * B)));
}

// Each taxon draws from the individuals still left, with its share of the proportion still left.
// Counts 5, 3, 2 give the probabilities 0.5, 0.3 / 0.5 = 0.6 and 0.2 / 0.2 = 1, so the last taxon
// takes the remainder. The taxon order decides which random numbers go where, so changing it
// changes the results for a given seed.
void divdrawcounts(const TarrayD& counts, std::int32_t S, double N, std::int64_t Nint, std::int64_t* x) {
  std::int64_t drawn = 0;
  double cum = 0.0;
  for (std::int32_t i = 1; i <= S; ++i) {
    const double p = counts[i] / N;
    x[i] = randombinomial(Nint - drawn, p / (1.0 - cum));
    drawn += x[i];
    cum += p;
  }
}

Tdivlimits bootstrapone(const TarrayD& counts, std::int32_t S, const Tdivsample& pt, std::int32_t B, bool centred,
                        const Tdivoptions& opt, bool parallel) {
  const double N = pt.N;
  const Tdivterms terms(pt.Nint, N);
  std::vector<TarrayD> series(divseriescount);
  // Slot 0 is unused; replicates are numbered 1 to B, as are the sorted positions.
  for (TarrayD& s : series) s.setlength(B + 1);
  std::vector<std::int64_t> x(static_cast<std::size_t>(S) + 1);
  // Replicates run one after the other because they share one random stream; only the sorting,
  // which draws nothing, is spread over threads.
  for (std::int32_t b = 1; b <= B; ++b) {
    divdrawcounts(counts, S, N, pt.Nint, x.data());
    const Tdivreplicate r = evaluatereplicate(x.data(), S, pt, terms, opt);
    for (int k = 0; k < divseriescount; ++k) series[static_cast<std::size_t>(k)][b] = r.v[k];
  }
  // Each task sorts a series of its own, so the threads share no data. Afterwards the same
  // position in two series no longer means the same replicate.
  parallelfor(0, divseriescount - 1, [&](std::int64_t k) { heapsort(B, series[static_cast<std::size_t>(k)]); },
              parallel);

  std::int32_t lo = 0, hi = 0;
  divbootpositions(B, lo, hi);
  auto at = [&](int k, std::int32_t pos) { return series[static_cast<std::size_t>(k)][pos]; };
  const double Slo = static_cast<double>(truncate(at(serS, lo))), Shi = static_cast<double>(truncate(at(serS, hi)));
  const double Nintd = static_cast<double>(pt.Nint), lnNint = std::log(Nintd);
  // For a fixed N, alpha grows with S, so the limits of S give those of alpha and the root search
  // runs twice instead of once per replicate.
  const double alphalo = fisheralpha(Nintd, Slo), alphahi = fisheralpha(Nintd, Shi);
  struct Tmap { int row, ser; };
  static constexpr Tmap rows[] = {{divDominance, serD},   {divSimpson, serSimpson}, {divShannon, serH},
                                  {divBrillouin, serBrillouin}, {divEvenness, serEvenness}, {divEquitability, serJ},
                                  {divBerger, serBerger}, {divChao1, serChao1},     {divIChao1, serIChao1},
                                  {divACE, serACE},       {divSquares, serSquares}};
  Tdivlimits L;
  // Every replicate redistributes the same number of individuals, so both limits are that number.
  L.set(divIndividuals, Nintd, Nintd);
  if (!centred) {
    for (const Tmap& m : rows) L.set(m.row, at(m.ser, lo), at(m.ser, hi));
    L.set(divTaxa, Slo, Shi);
    L.set(divMenhinick, Slo / std::sqrt(N), Shi / std::sqrt(N));
    // ln Nint is 0 for a single individual, so Margalef is set to 0 instead of being divided by
    // it.
    if (pt.Nint > 1)
      L.set(divMargalef, (Slo - 1.0) / lnNint, (Shi - 1.0) / lnNint);
    else
      L.set(divMargalef, 0.0, 0.0);
    L.set(divFisher, alphalo, alphahi);
    return L;
  }
  const double Sd = pt.S, sqNint = std::sqrt(Nintd);
  double centre[divrowcount + 1] = {};
  centre[divDominance] = pt.D;
  centre[divSimpson] = 1.0 - pt.D;
  centre[divShannon] = pt.H;
  centre[divBrillouin] = pt.brillouin;
  centre[divEvenness] = std::exp(pt.H) / Sd;
  centre[divEquitability] = pt.S > 1 ? pt.H / std::log(Sd) : 0.0;
  centre[divBerger] = static_cast<double>(pt.nmax) / Nintd;
  centre[divChao1] = pt.chao1;
  centre[divIChao1] = pt.ichao1;
  centre[divACE] = pt.ace;
  centre[divSquares] = pt.squares;
  for (const Tmap& m : rows) {
    // Centred limits keep the width of the percentile interval but put the point value in its
    // middle: percentiles 1.8 and 2.2 around a point of 2.1 become 1.9 and 2.3.
    const double h = (at(m.ser, hi) - at(m.ser, lo)) / 2.0;
    L.set(m.row, centre[m.row] - h, centre[m.row] + h);
  }
  if (pt.S <= 1) L.set(divEquitability, 0.0, 0.0);
  const double hS = (Shi - Slo) / 2.0;
  L.set(divTaxa, Sd - hS, Sd + hS);
  const double dS = at(serS, hi) - at(serS, lo);
  // Menhinick is S divided by a constant, so its half width is that of S scaled: S from 16 to 20
  // with 100 individuals gives 4 / (2 * 10) = 0.2.
  const double hM = dS / (2.0 * sqNint);
  L.set(divMenhinick, Sd / sqNint - hM, Sd / sqNint + hM);
  if (pt.Nint > 1) {
    const double hG = dS / (2.0 * lnNint), cG = (Sd - 1.0) / lnNint;
    L.set(divMargalef, cG - hG, cG + hG);
  } else {
    L.set(divMargalef, 0.0, 0.0);
  }
  const double hA = (alphahi - alphalo) / 2.0;
  L.set(divFisher, pt.alpha - hA, pt.alpha + hA);
  return L;
}

// Copies the limits that computeone left in the sample. Rows not set here keep `has` false, so the
// table leaves their limits empty and the plot draws no bar.
Tdivlimits analyticlimits(const Tdivsample& s) {
  Tdivlimits L;
  L.set(divDominance, s.simpsonlo, s.simpsonhi);
  // Subtracting from 1 reverses the order, so the ends swap: D from 0.1 to 0.3 gives 0.7 to 0.9.
  L.set(divSimpson, 1.0 - s.simpsonhi, 1.0 - s.simpsonlo);
  L.set(divShannon, s.shannonlo, s.shannonhi);
  L.set(divFisher, s.fisherlo, s.fisherhi);
  L.set(divChao1, s.chao1lo, s.chao1hi);
  if (s.ichao1lo >= 0.0) L.set(divIChao1, s.ichao1lo, s.ichao1hi);
  return L;
}

}  // namespace vemra
