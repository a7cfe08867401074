// Alpha diversity indices of one sample and their analytic limits.

#include "diversityindices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/mathfunctions.h"
#include "numerics/rootbisect.h"
#include "numerics/roundingzero.h"

namespace vemra {

namespace {

// e^-k underflows to zero beyond k = 745, so frequencies above this limit
// add nothing to the regime-3 sums and need no slot in the frequency table.
constexpr std::int64_t divfrequencylimit = 1100;

// N sums the counts as they are, while Nint sums their integer parts: two counts of 1.5 give N = 3
// and Nint = 2.
struct Tdivscan {
  double N = 0.0, sumn2 = 0.0;
  std::int64_t Nint = 0, nmax = 0, Srare = 0, Nrare = 0, Sabund = 0;
  std::int64_t F[5] = {};  // F[1..4]: counts exactly 1..4
  std::vector<std::int64_t> f;  // f[k]: taxa whose count has integer part k
};

// Goes through the counts twice, because the length of the frequency table depends on the largest
// count found in the first pass. F takes exact matches only, whereas f goes by the integer part: a
// count of 2.5 adds to f[2] but not to F[2].
Tdivscan scancounts(const TarrayD& counts, std::int32_t S) {
  Tdivscan sc;
  double nmaxreal = 0.0;
  for (std::int32_t i = 1; i <= S; ++i) {
    const double n = counts[i];
    const std::int64_t k = static_cast<std::int64_t>(n);
    sc.N += n;
    sc.Nint += k;
    nmaxreal = std::max(nmaxreal, n);
    for (int j = 1; j <= 4; ++j)
      if (n == j) ++sc.F[j];
    if (n <= 10.0) {
      ++sc.Srare;
      sc.Nrare += k;
    } else {
      ++sc.Sabund;
    }
    sc.sumn2 += n * n;
  }
  sc.nmax = static_cast<std::int64_t>(nmaxreal);
  // One slot more than the largest index, as f[k] is addressed by k itself and slot 0 stays empty.
  sc.f.assign(static_cast<std::size_t>(std::min(sc.nmax, divfrequencylimit)) + 1, 0);
  for (std::int32_t i = 1; i <= S; ++i) {
    const std::int64_t k = static_cast<std::int64_t>(counts[i]);
    if (k >= 1 && k <= divfrequencylimit) ++sc.f[static_cast<std::size_t>(k)];
  }
  return sc;
}

// Chao-1 with its limits, and the base value and variance that iChao-1 uses.
struct Tchao1 {
  double value = 0.0, lo = 0.0, hi = 0.0, base = 0.0, basevar = 0.0;
};

// Chooses among three cases: singletons and doubletons both present, several singletons without
// doubletons, and the rest, where the estimate is S itself. `base` and `basevar` hold the classic
// form even when the unbiased one is returned, because iChao-1 builds on them.
Tchao1 chao1regimes(const Tdivscan& sc, double S, bool unbiased) {
  const double N = sc.N, A = (N - 1.0) / N;
  const double F1 = static_cast<double>(sc.F[1]), F2 = static_cast<double>(sc.F[2]);
  Tchao1 r;
  if (sc.F[1] > 0 && sc.F[2] > 0) {
    const double q = F1 / F2;
    r.base = S + A * F1 * F1 / (2.0 * F2);
    r.basevar = F2 * (A / 2.0 * q * q + A * A * q * q * q + A * A / 4.0 * q * q * q * q);
    double var = r.basevar;
    r.value = r.base;
    // With one singleton the unbiased term would be 0, and lognormallimits would divide by T = 0,
    // so the classic value and variance stay.
    if (unbiased && sc.F[1] > 1) {
      const double F21 = F2 + 1.0;
      r.value = S + A * F1 * (F1 - 1.0) / (2.0 * F21);
      var = A * F1 * (F1 - 1.0) / (2.0 * F21) + A * A * F1 * (2.0 * F1 - 1.0) * (2.0 * F1 - 1.0) / (4.0 * F21 * F21) +
            A * A * F1 * F1 * F2 * (F1 - 1.0) * (F1 - 1.0) / (4.0 * F21 * F21 * F21 * F21);
    }
    lognormallimits(S, r.value - S, var, r.lo, r.hi);
  } else if (sc.F[1] > 1 && sc.F[2] == 0) {
    // F2 = 0 rules out the quotient F1 / F2, so this form does without it: S = 8, F1 = 3 and N =
    // 20 give 8 + 0.95 * 3 * 2 / 2 = 10.85.
    r.value = S + A * F1 * (F1 - 1.0) / 2.0;
    r.basevar = A * F1 * (F1 - 1.0) / 2.0 + A * A * F1 * (2.0 * F1 - 1.0) * (2.0 * F1 - 1.0) / 4.0 -
                A * A * F1 * F1 * F1 * F1 / (4.0 * r.value);
    r.base = r.value;
    lognormallimits(S, r.value - S, r.basevar, r.lo, r.hi);
  } else {
    // P is the mean of e^-k over the taxa, the chance of missing a taxon with expected count k.
    // Four taxa of 3 individuals give P = 0.0498 and a centre of 4 / (1 - P) = 4.21.
    double v1 = 0.0, v2 = 0.0, pk = 0.0;
    for (std::size_t k = 1; k < sc.f.size(); ++k) {
      const double fk = static_cast<double>(sc.f[k]), e = std::exp(-static_cast<double>(k));
      v1 += fk * (e - std::exp(-2.0 * static_cast<double>(k)));
      v2 += static_cast<double>(k) * e * fk;
      pk += fk * e;
    }
    const double V = v1 - v2 * v2 / N, P = pk / S;
    r.value = r.base = S;
    r.basevar = V;
    // The lower limit cannot fall below the taxa already seen: in the example above 3.39 is raised
    // to 4, while the upper limit is 5.03.
    r.lo = std::max(S, S / (1.0 - P) - 1.96 * std::sqrt(V) / (1.0 - P));
    r.hi = S / (1.0 - P) + 1.96 * std::sqrt(V) / (1.0 - P);
  }
  return r;
}

}  // namespace

// Zero at the alpha of the log series, where alpha ln(1 + N / alpha) equals S.
double divfx(double alpha, double N, double S) { return alpha * std::log(1.0 + N / alpha) - S; }

double divrtbis(double x1, double x2, double xacc, double N, double S) {
  return rtbisect([=](double alpha) { return divfx(alpha, N, S); }, x1, x2, xacc);
}

// Bisects between 0.0001 and 1000 to a tolerance of 0.00005; N = 100 and S = 20 give about 7.5.
// computeone and the bootstrap limits both come here, so a change of range or tolerance affects
// both alike.
double fisheralpha(double N, double S) { return divrtbis(0.0001, 1000.0, 0.00005, N, S); }

// The sign of sumplnp does not matter, as it is squared; computeone passes -H. For equally common
// taxa the first term vanishes, leaving 1 / (2 N^2) = 0.005 for two taxa and N = 10.
double shannonvariance(double sumplnp2, double sumplnp, double N, double S) {
  return (sumplnp2 - sumplnp * sumplnp) / N + (S - 1.0) / (2.0 * N * N);
}

double simpsonvariance(double sump2, double sump3, double N) {
  const double nn = N * (N - 1.0);
  // Never below 0 by hand (sum p^3 >= (sum p^2)^2): 0 for one taxon, but for rounding.
  const double added = 4.0 * nn * (N - 2.0) * sump3 + 2.0 * nn * sump2;
  // One taxon with N = 10 gives 3060 - 3060 = 0. Clearing a rounding residue here matters because
  // computeone takes the square root, which a tiny negative value would make undefined.
  return withoutresidue(added - 2.0 * nn * (2.0 * N - 3.0) * sump2 * sump2, added) / (nn * nn);
}

// T is the estimated number of unseen taxa and must not be 0. Dividing and multiplying by K keeps
// the lower limit above S for a positive T: S = 10, T = 4 and V = 16 give K = 5.11 and limits of
// 10.78 and 30.45.
void lognormallimits(double S, double T, double V, double& lo, double& hi) {
  const double K = std::exp(1.96 * std::sqrt(std::log(1.0 + V / (T * T))));
  lo = S + T / K;
  hi = S + T * K;
}

// F4 = 0 is replaced by 1 to avoid a division by zero, and a term t that is not positive leaves
// the base unchanged. Base 13.8 with N = 20, F1 = 4, F2 = F3 = 2 and F4 = 0 gives t = 2.21 and a
// result of 14.74.
double ichao1from(double base, double F1, double F2, double F3, double F4, double N) {
  const double F4p = F4 == 0.0 ? 1.0 : F4;
  const double t = F1 - (N - 3.0) / (N - 1.0) * F2 * F3 / (2.0 * F4p);
  return t > 0.0 ? base + (N - 3.0) / N * F3 / (4.0 * F4p) * t : base;
}

// The early returns handle samples without rare individuals and those where C or Nrare - 1 would
// be a zero divisor. Rare counts 1, 1, 1, 6, 6 beside 2 abundant taxa give C = 0.8, sumk = 60, g2
// = 0.786 and a result of 2 + 6.25 + 2.95 = 11.20.
double acefrom(double S, double Srare, double Sabund, double Nrare, double F1, double sumk, double fallback) {
  if (Nrare == 0.0) return S;
  const double C = 1.0 - F1 / Nrare;
  if (C == 0.0) return fallback;
  if (F1 == 0.0) return Sabund + Srare / C;
  if (Nrare == 1.0) return fallback;
  const double g2 = std::max(0.0, Srare * sumk / (C * Nrare * (Nrare - 1.0)) - 1.0);
  return Sabund + Srare / C + F1 * g2 / C;
}

// Needs each of counts[1..S] to be above 0, because ln p is taken without a test. Chao-1 comes
// before ACE, which falls back on it, and ACE before H, whose correction may use it.
Tdivsample computeone(const TarrayD& counts, std::int32_t S, const Tdivoptions& opt) {
  const Tdivscan sc = scancounts(counts, S);
  const double N = sc.N, Sr = S;
  Tdivsample r;
  r.S = S;
  r.N = N;
  r.Nint = sc.Nint;
  r.nmax = sc.nmax;

  const Tchao1 c1 = chao1regimes(sc, Sr, opt.unbiased);
  r.chao1 = c1.value;
  r.chao1lo = c1.lo;
  r.chao1hi = c1.hi;
  const double F1 = static_cast<double>(sc.F[1]);
  r.ichao1 = ichao1from(c1.base, F1, static_cast<double>(sc.F[2]), static_cast<double>(sc.F[3]),
                        static_cast<double>(sc.F[4]), N);
  // lognormallimits divides by the square of the excess over S, so the limits are computed only
  // when there is one.
  if (r.ichao1 - Sr >= 1e-100) lognormallimits(Sr, r.ichao1 - Sr, c1.basevar, r.ichao1lo, r.ichao1hi);

  double sumk = 0.0;
  for (std::size_t k = 1; k <= 10 && k < sc.f.size(); ++k)
    sumk += static_cast<double>(k) * (static_cast<double>(k) - 1.0) * static_cast<double>(sc.f[k]);
  r.ace = acefrom(Sr, static_cast<double>(sc.Srare), static_cast<double>(sc.Sabund), static_cast<double>(sc.Nrare),
                  F1, sumk, r.chao1);

  double H = 0.0, sump2 = 0.0, sump3 = 0.0, sumplnp2 = 0.0, sumnn1 = 0.0, sizenn1 = 0.0, sumlng = 0.0;
  for (std::int32_t i = 1; i <= S; ++i) {
    const double n = counts[i], p = n / N, lp = std::log(p);
    H -= p * lp;
    sump2 += p * p;
    sump3 += p * p * p;
    sumplnp2 += p * lp * lp;
    sumnn1 += n * (n - 1.0);
    sizenn1 += std::fabs(n * (n - 1.0));
    sumlng += lngamma(n + 1.0);
  }
  // Keeps H as it is before the correction added below.
  r.Hbias = H;
  // Counts below 1 make negative terms n (n - 1); where they cancel the
  // others (1.2 twice beside 0.6 twice) the sum within rounding of its
  // terms' magnitudes is 0.
  r.D = !opt.unbiased ? sump2 : N == 1.0 ? 1.0 : withoutresidue(sumnn1, sizenn1) / (N * (N - 1.0));
  r.H = H;
  if (opt.unbiased) r.H += ((opt.acefors ? r.ace : Sr) - 1.0) / (2.0 * N);
  r.brillouin = (lngamma(static_cast<double>(sc.Nint) + 1.0) - sumlng) / N;
  // The variance comes from the uncorrected H, but the limits are placed around the corrected one.
  const double sdH = std::sqrt(shannonvariance(sumplnp2, -H, N, Sr));
  r.shannonlo = r.H - 1.96 * sdH;
  r.shannonhi = r.H + 1.96 * sdH;
  const double sdD = std::sqrt(simpsonvariance(sump2, sump3, N));
  r.simpsonlo = r.D - 1.96 * sdD;
  r.simpsonhi = r.D + 1.96 * sdD;

  // With S = 10, N = 20, F1 = 4 and squared counts summing to 48 the result is 10 + 16 * 48 / (400
  // - 40) = 12.13.
  r.squares = Sr + F1 * F1 * sc.sumn2 / (N * N - F1 * Sr);

  const double a = fisheralpha(N, Sr);
  r.alpha = a;
  const double vara = a * a * a * ((N + a) * (N + a) * std::log((2.0 * N + a) / (N + a)) - a * N) /
                      ((Sr * N + Sr * a - a * N) * (Sr * N + Sr * a - a * N));
  r.fisherlo = a - 1.96 * std::sqrt(vara);
  r.fisherhi = a + 1.96 * std::sqrt(vara);
  return r;
}

}  // namespace vemra
