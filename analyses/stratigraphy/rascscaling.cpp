#include "rascscaling.h"

#include <cmath>
#include <utility>

#include <numerics/distributions.h>

namespace vemra {

namespace {

bool rascinrange(double e, double f) { return e >= -3 && e <= 3 && f >= -3 && f <= 3; }

// One direction of the unweighted distance: adds the pair (e, f) with
// difference d to sum and total; false once five saturated pairs in a row
// end the direction (their count taken back).
bool rascdistpair(double e, double f, double d, double zc, double& sum, double& total, std::int32_t& run) {
  if (!rascinrange(e, f)) return true;
  total += 1;
  run = e == zc && f == zc ? run + 1 : 0;
  if (run == 5) {
    total -= 5;
    return false;
  }
  sum += d;
  return true;
}

// A saturated run shorter than five at the end of a direction does not count.
void rascdropshortrun(std::int32_t run, double& total) {
  if (run > 0 && run < 5) total -= run;
}

struct Trascsums {
  double Sw = 0, Sd = 0, Sdd = 0;
};

// The weight of the normal score x whose opposite frequency is c; with the
// continuity correction x is replaced by the probit of (n - 0.5) / n.
double rascweight(double& x, double c, bool correct, double zc) {
  double p = normcdf(x);
  double n = c / (1 - p);
  if (correct) {
    n = c / normcdf(-zc);
    p = (n - 0.5) / n;
    // A pair seen in one well gives p = 0.5, whose probit is 0: taken exactly,
    // since the approximation's residual there (about 1e-9) would make equal
    // distances unequal and turn the sequence around.
    x = p == 0.5 ? 0.0 : invnormapprox(p);
  }
  return n * std::exp(-x * x) / (6.283185308 * p * (1 - p));
}

// One pair of scores of the weighted distance: x1 of the upper and x2 of the
// lower position against a third one (c1, c2 their opposite frequencies);
// `below` gives the difference x1 - x2 instead of x2 - x1. False once five
// saturated pairs in a row end the direction.
bool rascweightpair(double x1, double c1, double x2, double c2, bool below, double zc, Trascsums& sums,
                    std::int32_t& run) {
  if (!rascinrange(x1, x2)) return true;
  const double stored1 = x1, stored2 = x2;
  const bool correct = x1 != x2;
  const double w1 = rascweight(x1, c1, correct && stored1 == zc, zc);
  const double w2 = rascweight(x2, c2, correct && stored2 == zc, zc);
  const double W = w1 * w2 / (w1 + w2);
  run = stored1 == zc && stored2 == zc ? run + 1 : 0;
  if (run == 5) return false;
  const double d = below ? x1 - x2 : x2 - x1;
  sums.Sd += d * W;
  sums.Sdd += d * d * W;
  if (!(d * W == 0 && stored1 == zc)) sums.Sw += W;
  return true;
}

}  // namespace

Tscaling scalinginit(const Trascevents& ev, const TarrayI& rank, std::int32_t mc2) {
  Tscaling sc;
  const std::int32_t N = ev.N;
  sc.N = N;
  sc.s = pairfrequencies(ev, rank, mc2);
  sc.z = TarrayDD(N + 1, N + 1);
  sc.ircode = TarrayI(N + 1);
  sc.jircod = TarrayI(N + 1);
  sc.temporder = TarrayI(N + 1);
  sc.qdar = TarrayD(N + 2);
  sc.mpair = TarrayI(N + 1);
  sc.st = TarrayD(N + 1);
  sc.wgt = TarrayD(N + 1);
  sc.ssize = TarrayI(N + 1);
  return sc;
}

void compute_z(Tscaling& sc, double zc) {
  TarrayDD& z = sc.z;
  for (std::int32_t p = 1; p <= sc.N; ++p)
    for (std::int32_t q = p + 1; q <= sc.N; ++q) {
      const double a = z[p][q], b = z[q][p], m = a + b;
      if (m == 0) {
        z[p][q] = 9;
        continue;
      }
      const double ratio = a / m;
      if (ratio == 1) {
        z[p][q] = zc;
        z[q][p] = normcdf(-zc) * m;
      } else if (ratio == 0) {
        z[p][q] = -zc;
        z[q][p] = normcdf(zc) * m;
      } else {
        z[p][q] = invnormapprox(ratio);
      }
    }
}

void dist(Tscaling& sc, double zc) {
  const TarrayDD& z = sc.z;
  const std::int32_t N = sc.N;
  sc.qdar[1] = 0;
  for (std::int32_t k = 1; k < N; ++k) {
    double sum = 0, total = 0;
    std::int32_t run = 0;
    for (std::int32_t l = k - 1; l >= 1; --l) {
      const double e = z[l][k], f = z[l][k + 1];
      if (!rascdistpair(e, f, f - e, zc, sum, total, run)) break;
    }
    rascdropshortrun(run, total);
    const double e = z[k][k + 1];
    if (e >= -zc && e <= zc) {
      sum += e;
      total += 1;
    }
    run = 0;
    for (std::int32_t l = k + 2; l <= N; ++l) {
      const double e2 = z[k][l], f = z[k + 1][l];
      if (!rascdistpair(e2, f, e2 - f, zc, sum, total, run)) break;
    }
    rascdropshortrun(run, total);
    sc.qdar[k + 1] = sc.qdar[k] + (total == 0 ? 0.0 : sum / total);
    sc.mpair[k] = static_cast<std::int32_t>(std::floor(total));
  }
}

void ORDER(Tscaling& sc) {
  for (std::int32_t p = 1; p <= sc.N; ++p) sc.temporder[p] = p;
  sc.qdar[1] = 0;
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (std::int32_t p = 1; p < sc.N; ++p)
      if (sc.qdar[p] > sc.qdar[p + 1]) {
        std::swap(sc.qdar[p], sc.qdar[p + 1]);
        std::swap(sc.ircode[p], sc.ircode[p + 1]);
        std::swap(sc.temporder[p], sc.temporder[p + 1]);
        exchanged = true;
      }
  }
}

void wdist(Tscaling& sc, double zc) {
  const TarrayDD& z = sc.z;
  const std::int32_t N = sc.N;
  for (std::int32_t p = 1; p <= N; ++p) sc.ircode[p] = sc.jircod[p];
  sc.qdar[1] = 0;
  for (std::int32_t k = 1; k < N; ++k) {
    Trascsums sums;
    std::int32_t run = 0;
    for (std::int32_t l = k - 1; l >= 1; --l)
      if (!rascweightpair(z[l][k], z[k][l], z[l][k + 1], z[k + 1][l], false, zc, sums, run)) break;
    double x = z[k][k + 1];
    if (x >= -zc && x <= zc) {
      const double w = rascweight(x, z[k + 1][k], x == zc, zc);
      sums.Sw += w;
      sums.Sd += w * x;
      sums.Sdd += w * x * x;
    }
    run = 0;
    for (std::int32_t l = k + 2; l <= N; ++l)
      if (!rascweightpair(z[k][l], z[l][k], z[k + 1][l], z[l][k + 1], true, zc, sums, run)) break;
    const double I = sums.Sw == 0 ? 0.0 : sums.Sd / sums.Sw;
    sc.qdar[k + 1] = sc.qdar[k] + I;
    const double D = (sc.mpair[k] - 1) * sums.Sw;
    const double V = D != 0 ? (sums.Sdd - I * I * sums.Sw) / D : 0.0;
    sc.st[k] = V >= 0 ? std::sqrt(V) : rascnegativevariance;
    if (D == 0 || sc.mpair[k] == 1) sc.st[k] = rascnospread;
    sc.wgt[k] = sums.Sw;
    sc.ssize[k] = sc.mpair[k];
  }
}

void REORD(Tscaling& sc, double zc) {
  const std::int32_t N = sc.N;
  TarrayDD& z = sc.z;
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = p + 1; q <= N; ++q) {
      const double x = z[p][q];
      if (x >= 3) {
        z[p][q] = z[q][p] = 0;
      } else if (x == zc) {
        z[p][q] = z[q][p] / normcdf(-zc);
        z[q][p] = 0;
      } else if (x == -zc) {
        z[q][p] = z[q][p] / normcdf(zc);
        z[p][q] = 0;
      } else {
        const double phi = normcdf(x);
        z[p][q] = z[q][p] * phi / (1 - phi);
      }
    }
  TarrayDD old = z;
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = 1; q <= N; ++q) z[p][q] = old[sc.temporder[p]][sc.temporder[q]];
}

namespace {

void rascdistances(Tscaling& sc) {
  dist(sc, rasczc);
  ORDER(sc);
  wdist(sc, rasczc);
  ORDER(sc);
}

}  // namespace

Tscaling rascscaling(const Trascevents& ev, const TarrayI& rank, std::int32_t mc2) {
  Tscaling sc = scalinginit(ev, rank, mc2);
  sc.z = sc.s;
  compute_z(sc, rasczc);
  for (std::int32_t p = 1; p <= sc.N; ++p) sc.ircode[p] = sc.jircod[p] = rank[p];
  rascdistances(sc);
  for (std::int32_t w = 1;; ++w) {
    bool converged = w == 5;
    if (!converged) {
      converged = true;
      for (std::int32_t p = 1; p <= sc.N; ++p)
        if (sc.jircod[p] != sc.ircode[p]) converged = false;
    }
    if (!converged) {
      REORD(sc, rasczc);
      for (std::int32_t p = 1; p <= sc.N; ++p) sc.jircod[p] = sc.ircode[p];
      compute_z(sc, rasczc);
    }
    rascdistances(sc);
    if (converged) {
      sc.passes = w;
      return sc;
    }
  }
}

}  // namespace vemra
