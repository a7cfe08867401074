/*
 * Searches for the lowest point of a function of several variables without derivatives, by moving
 * the worst corner of a simplex. The caller fills in both the corners and their values beforehand,
 * with ndim at least 1. Each round of amoeba reflects through amotry, then stretches, contracts or
 * shrinks according to the value that comes back. These steps share the coordinate sums in psum,
 * which must match p whenever amotry runs.
 */
#include "amoeba.h"

#include <cmath>
#include <utility>

namespace vemra {

namespace {

void amoebasums(const TarrayDD& p, std::int32_t ndim, TarrayD& psum) {
  for (std::int32_t j = 1; j <= ndim; ++j) {
    double s = 0;
    for (std::int32_t i = 1; i <= ndim + 1; ++i) s += p[i][j];
    psum[j] = s;
  }
}

// The trial point on the line from the worst vertex through the centroid of
// the others, at factor fac; it replaces the worst vertex when better.
double amotry(TarrayDD& p, TarrayD& y, TarrayD& psum, std::int32_t ndim, std::int32_t ihi, double fac,
              const Tamoebafunction& f, TarrayD& ptry) {
  // The sums over all vertices stand in for the centroid: with ndim 2 and fac -1, fac1 is 1 and
  // fac2 is 2, so the trial is the sum of the other two vertices less the worst.
  const double fac1 = (1.0 - fac) / ndim;
  const double fac2 = fac1 - fac;
  for (std::int32_t j = 1; j <= ndim; ++j) ptry[j] = psum[j] * fac1 - p[ihi][j] * fac2;
  const double ytry = f(ptry);
  if (ytry < y[ihi]) {
    y[ihi] = ytry;
    for (std::int32_t j = 1; j <= ndim; ++j) {
      psum[j] += ptry[j] - p[ihi][j];
      p[ihi][j] = ptry[j];
    }
  }
  return ytry;
}

void amoebabestfirst(TarrayDD& p, TarrayD& y, std::int32_t ndim, std::int32_t ilo) {
  std::swap(y[1], y[ilo]);
  for (std::int32_t j = 1; j <= ndim; ++j) std::swap(p[1][j], p[ilo][j]);
}

}  // namespace

std::int32_t amoeba(TarrayDD& p, TarrayD& y, std::int32_t ndim, double ftol, const Tamoebafunction& f,
                    std::int32_t maxevaluations) {
  const std::int32_t mpts = ndim + 1;
  TarrayD psum(ndim + 1), ptry(ndim + 1), vertex(ndim + 1);
  std::int32_t nfunk = 0;
  amoebasums(p, ndim, psum);
  for (;;) {
    std::int32_t ilo = 1, ihi, inhi;
    if (y[1] > y[2]) {
      ihi = 1;
      inhi = 2;
    } else {
      ihi = 2;
      inhi = 1;
    }
    for (std::int32_t i = 1; i <= mpts; ++i) {
      if (y[i] <= y[ilo]) ilo = i;
      if (y[i] > y[ihi]) {
        inhi = ihi;
        ihi = i;
      } else if (y[i] > y[inhi] && i != ihi) {
        inhi = i;
      }
    }
    const double rtol = 2.0 * std::fabs(y[ihi] - y[ilo]) / (std::fabs(y[ihi]) + std::fabs(y[ilo]));
    // The limit is tested only between rounds, so the count can pass it by up to ndim + 2.
    if (ftol > rtol || nfunk > maxevaluations) {
      amoebabestfirst(p, y, ndim, ilo);
      return nfunk;
    }
    nfunk += 2;
    double ytry = amotry(p, y, psum, ndim, ihi, -1.0, f, ptry);
    if (ytry <= y[ilo]) {
      amotry(p, y, psum, ndim, ihi, 2.0, f, ptry);
    } else if (ytry >= y[inhi]) {
      // A reflection that beat the worst vertex has already replaced it, so ysave may be the
      // reflected value.
      const double ysave = y[ihi];
      ytry = amotry(p, y, psum, ndim, ihi, 0.5, f, ptry);
      if (ytry >= ysave) {
        for (std::int32_t i = 1; i <= mpts; ++i) {
          if (i == ilo) continue;
          for (std::int32_t j = 1; j <= ndim; ++j) vertex[j] = p[i][j] = 0.5 * (p[i][j] + p[ilo][j]);
          y[i] = f(vertex);
        }
        nfunk += ndim;
        amoebasums(p, ndim, psum);
      }
    } else {
      // Two evaluations were counted ahead, but this round made only the reflection.
      --nfunk;
    }
  }
}

}  // namespace vemra
