// The builders for quantitative data: Euclidean, Gower, Chord, Manhattan,
// Bray-Curtis, Cosine, Morisita, Horn and Correlation.

#include <algorithm>
#include <cmath>
#include <limits>

#include "descriptive.h"
#include "distances.h"
#include "distkernel.h"
#include "parallel.h"
#include "series.h"

namespace vemra {

using detail::Tdatarows;
using detail::Tdistfailure;

namespace {

struct Teuclidean {
  template <class T>
  static void add(T, T, T t, T& s, T&) {
    s += t * t;
  }
  static Tdistfailure finish(double s, double, std::int64_t k, std::int32_t N, double& d) {
    if (k == 0) return Tdistfailure::nocommon;
    d = std::sqrt(N * s / static_cast<double>(k));
    return Tdistfailure::none;
  }
};

struct Tmanhattan {
  template <class T>
  static void add(T, T, T t, T& s, T&) {
    s += detail::magnitude(t);
  }
  static Tdistfailure finish(double s, double, std::int64_t k, std::int32_t N, double& d) {
    if (k == 0) return Tdistfailure::nocommon;
    d = N * s / static_cast<double>(k);
    return Tdistfailure::none;
  }
};

struct Tbraycurtis {
  template <class T>
  static void add(T x, T y, T t, T& s, T& total) {
    s += detail::magnitude(t);
    total += x + y;
  }
  static Tdistfailure finish(double s, double t, std::int64_t, std::int32_t, double& d) {
    d = t != 0.0 ? s / t : 0.0;
    if (d > 1.0) d = 1.0;
    return Tdistfailure::none;
  }
};

// A builder of the column-sum kind; it can fail only where cells are missing
// (or there are no columns). With every row complete only the upper triangle
// is computed and then mirrored: these measures add the same terms for (i, j)
// and (j, i), so the two halves are equal bit for bit.
template <class Op>
void kernelbuild(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err,
                 bool seekties = true) {
  detail::sizedistresult(result, M);
  const Tdatarows rows(data, M, N);
  const detail::Tpanels panels(rows, seekties);
  if (rows.anymissing() || N < 1) {
    detail::buildrows(result, M, N, true, err, detail::kernelrows<Op>(rows, panels));
    return;
  }
  detail::fillrows(result, M, N / 2, false, [&rows, &panels](std::int32_t i, double* out) {
    return detail::kernelrow<Op>(rows, panels, i, i, out + i);
  });
  detail::mirrorupper(result, M);
}

// Sum of squares over the shared columns of a and b, for row a (sa) and b (sb).
void sharedsquares(const double* a, const double* b, std::int32_t N, double& sa, double& sb) {
  sa = sb = 0.0;
  detail::forshared(a, b, N, [&](double x, double y) {
    sa += x * x;
    sb += y * y;
  });
}

// Range of each column over its known cells: 0 for a column without any,
// and for one whose values are equal within rounding (Troundingspread), whose
// range of rounding would make its unit.
TarrayD columnranges(const Tdatarows& rows) {
  TarrayD range(rows.N + 1);
  for (std::int32_t c = 1; c <= rows.N; ++c) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    Troundingspread spread;
    for (std::int32_t i = 1; i <= rows.M; ++i) {
      const double x = rows[i][c];
      if (ismissing(x)) continue;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      spread.add(x);
    }
    range[c] = spread.none() ? 0.0 : hi - lo;
  }
  return range;
}

// Per row over its own known cells: the total X and l = sum x^2 / X^2 (0 when X = 0).
struct Tmorisitarow {
  double total = 0.0, lambda = 0.0;
};

Tmorisitarow morisitarow(const double* a, std::int32_t N) {
  Tmorisitarow r;
  double squares = 0.0;
  for (std::int32_t c = 1; c <= N; ++c)
    if (!ismissing(a[c])) {
      r.total += a[c];
      squares += a[c] * a[c];
    }
  if (r.total != 0.0) r.lambda = squares / (r.total * r.total);
  return r;
}

// Horn's totals of one row of a pair: X, the sum of the integer parts of the
// positive cells, and H = sum x ln x over them.
struct Thornrow {
  double total = 0.0, entropy = 0.0;
  void add(double x) {
    if (x <= 0.0) return;
    total += std::trunc(x);
    entropy += x * std::log(x);
  }
};

double xlnx(double x) { return x * std::log(x); }

// The Euclidean distances of the rows into the triangle.
void eucliddistances(const TarrayDD& data, Tdisttriangle& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  result = Tdisttriangle(M);
  const Tdatarows rows(data, M, N);
  const detail::Tpanels panels(rows);
  // Row i holds M - i pairs: the rows are handed out one by one, each written
  // (and its memory first touched) by the thread that computes it.
  std::vector<detail::Trowstop> stops(static_cast<std::size_t>(M) + 1);
  parallelfor(
      1, M - 1,
      [&](std::int64_t i) {
        const auto r = static_cast<std::int32_t>(i);
        stops[i] = detail::kernelrow<Teuclidean>(rows, panels, r, r + 1, result.row(r));
      },
      static_cast<std::int64_t>(M) * M * std::max(N, 1) >= 400000);
  for (std::int32_t i = 1; i < M; ++i)
    if (stops[i].failure != Tdistfailure::none) {
      result = Tdisttriangle();
      detail::setdistfailure(stops[i].failure, err);
      return;
    }
}

}  // namespace

void disteuclidean(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  const Tunitmatrix unit(data, M, N);
  kernelbuild<Teuclidean>(unit.data(), result, M, N, err);
  if (unit.scaled())
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= M; ++j) result[i][j] = unit.unscaled(result[i][j]);
}

void detail::whiteneddistances(const TarrayDD& z, TarrayDD& result, std::int32_t M, std::int32_t N,
                               std::int32_t& err) {
  kernelbuild<Teuclidean>(z, result, M, N, err, false);
}

void disteuclidean(const TarrayDD& data, Tdisttriangle& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  const Tunitmatrix unit(data, M, N);
  eucliddistances(unit.data(), result, M, N, err);
  if (!unit.scaled() || result.size() != M) return;
  for (std::int32_t i = 1; i < M; ++i) {
    double* row = result.row(i);
    for (std::int32_t j = 0; j < M - i; ++j) row[j] = unit.unscaled(row[j]);
  }
}

void distmanhattan(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  kernelbuild<Tmanhattan>(data, result, M, N, err);
}

void distbraycurtis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  kernelbuild<Tbraycurtis>(data, result, M, N, err);
}

void distgower(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  detail::sizedistresult(result, M);
  const Tdatarows rows(data, M, N);
  const TarrayD range = columnranges(rows);
  const double* r = range.data();
  detail::buildrows(result, M, N, true, err,
                    detail::pairrows(M, [&rows, r, N](std::int32_t i, std::int32_t j, double& d) {
                      const double* a = rows[i];
                      const double* b = rows[j];
                      double s = 0.0;
                      std::int64_t k = 0;
                      for (std::int32_t c = 1; c <= N; ++c) {
                        if (ismissing(a[c]) || ismissing(b[c])) continue;
                        if (r[c] != 0.0) s += std::fabs(valuedifference(a[c], b[c])) / r[c];
                        ++k;
                      }
                      if (k == 0) return Tdistfailure::nocommon;
                      d = s / static_cast<double>(k);
                      return Tdistfailure::none;
                    }));
}

void distchord(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  detail::sizedistresult(result, M);
  const Tunitmatrix unit(data, M, N);  // the same distances in any unit
  const Tdatarows rows(unit.data(), M, N);
  detail::fillrows(result, M, 2 * static_cast<std::int64_t>(N), false,
                   detail::pairrows(M, [&rows, N](std::int32_t i, std::int32_t j, double& d) {
                     double sa = 0.0, sb = 0.0;
                     sharedsquares(rows[i], rows[j], N, sa, sb);
                     if (!(sa > 0.0 && sb > 0.0)) {
                       d = 1.0;
                       return Tdistfailure::none;
                     }
                     const double la = std::sqrt(sa), lb = std::sqrt(sb);
                     double s = 0.0;
                     // Rows alike up to their length have scaled cells equal
                     // within rounding.
                     detail::forshared(rows[i], rows[j], N, [&](double x, double y) {
                       const double t = valuedifference(x / la, y / lb);
                       s += t * t;
                     });
                     d = std::sqrt(s);
                     return Tdistfailure::none;
                   }));
}

void distcosine(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  detail::sizedistresult(result, M);
  const Tunitmatrix unit(data, M, N);  // the same distances in any unit
  const Tdatarows rows(unit.data(), M, N);
  detail::fillrows(result, M, N, false, detail::pairrows(M, [&rows, N](std::int32_t i, std::int32_t j, double& d) {
                     double sa = 0.0, sb = 0.0, sc = 0.0;
                     detail::forshared(rows[i], rows[j], N, [&](double x, double y) {
                       sa += x * x;
                       sb += y * y;
                       sc += x * y;
                     });
                     // The roots apart: the product of the sums overflows
                     // for values near 1E80 and underflows near 1E-80. A
                     // cosine within rounding of 1 (rows alike up to their
                     // length) is 1.
                     const double norms = std::sqrt(sa) * std::sqrt(sb);
                     d = norms > 0.0 ? 1.0 - correlationwithoutresidue(sc / norms) : 1.0;
                     if (d > 1.0) d = 1.0;
                     return Tdistfailure::none;
                   }));
}

void distmorisita(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  detail::sizedistresult(result, M);
  // The same distances in any unit: the squared totals of values near
  // 1E-160 would be subnormal, those near 1E-200 underflow to 0.
  const Tunitmatrix unit(data, M, N);
  const Tdatarows rows(unit.data(), M, N);
  std::vector<Tmorisitarow> row(static_cast<std::size_t>(M) + 1);
  for (std::int32_t i = 1; i <= M; ++i) row[i] = morisitarow(rows[i], N);
  detail::fillrows(result, M, N, false,
                   detail::pairrows(M, [&rows, &row, N](std::int32_t i, std::int32_t j, double& d) {
                     double sc = 0.0;
                     detail::forshared(rows[i], rows[j], N, [&](double x, double y) { sc += x * y; });
                     const Tmorisitarow &ri = row[i], &rj = row[j];
                     // Rows alike up to their total have a ratio within
                     // rounding of 1.
                     if (ri.total * rj.total * (ri.lambda + rj.lambda) != 0.0)
                       d = differencewithoutresidue(1.0, 2.0 * sc / ((ri.lambda + rj.lambda) * ri.total * rj.total));
                     else
                       d = 1.0;
                     return Tdistfailure::none;
                   }));
}

void disthorn(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  detail::sizedistresult(result, M);
  const Tdatarows rows(data, M, N);
  detail::fillrows(result, M, N, false, detail::pairrows(M, [&rows, N](std::int32_t i, std::int32_t j, double& d) {
                     Thornrow hi, hj;
                     double hij = 0.0;
                     detail::forshared(rows[i], rows[j], N, [&](double x, double y) {
                       hi.add(x);
                       hj.add(y);
                       if (x + y > 0.0) hij += xlnx(x + y);
                     });
                     const double xi = hi.total, xj = hj.total;
                     d = 1.0;
                     if (xi < 1.0 || xj < 1.0) return Tdistfailure::none;
                     const double dmax = xlnx(xi + xj) - xlnx(xi) - xlnx(xj);
                     if (dmax > 0.0) d = 1.0 - (hij - hi.entropy - hj.entropy) / dmax;
                     return Tdistfailure::none;
                   }));
}

void distcorrelation(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  detail::sizedistresult(result, M);
  const Tunitmatrix unit(data, M, N);  // the same distances in any unit
  const Tdatarows rows(unit.data(), M, N);
  detail::fillrows(
      result, M, 3 * static_cast<std::int64_t>(N), false,
      detail::pairrows(M, [&rows, N](std::int32_t i, std::int32_t j, double& d) {
        d = 1.0;
        if (i == j) {
          d = 0.0;
          return Tdistfailure::none;
        }
        double si = 0.0, sj = 0.0;
        // A row whose shared values are equal within rounding is constant.
        Troundingspread spreadi, spreadj;
        const std::int64_t k = detail::forshared(rows[i], rows[j], N, [&](double x, double y) {
          si += x;
          sj += y;
          spreadi.add(x);
          spreadj.add(y);
        });
        if (k < 2 || spreadi.none() || spreadj.none()) return Tdistfailure::none;
        const double mi = si / static_cast<double>(k), mj = sj / static_cast<double>(k);
        double sii = 0.0, sjj = 0.0, sij = 0.0;
        detail::forshared(rows[i], rows[j], N, [&](double x, double y) {
          sii += (x - mi) * (x - mi);
          sjj += (y - mj) * (y - mj);
          sij += (x - mi) * (y - mj);
        });
        d = 1.0 - pearsonfromsums(sij, sii, sjj);
        return Tdistfailure::none;
      }));
}

}  // namespace vemra
