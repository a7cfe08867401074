#include "shapepca.h"

#include <cmath>

#include <numerics/distances.h>
#include <numerics/eigen.h>
#include <numerics/distfailures.h>
#include <numerics/numfailures.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include "shapebootstrap.h"

namespace vemra {

namespace {

// The column means of the known cells of a (each column has one).
TarrayD knowncolumnmeans(const TarrayDD& a, std::int32_t M, std::int32_t N) {
  TarrayD mean(N + 1);
  TarrayI count(N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j)
      if (!ismissing(a[i][j])) {
        mean[j] += a[i][j];
        ++count[j];
      }
  for (std::int32_t j = 1; j <= N; ++j) mean[j] = count[j] > 0 ? mean[j] / count[j] : 0.0;
  return mean;
}

bool imputemissing(TarrayDD& arr, std::int32_t M, std::int32_t N, Tshapemissing mode) {
  if (mode == Tshapemissing::meanvalue) {
    imputecolmeans(arr);
  } else if (mode == Tshapemissing::iterative) {
    std::int32_t err = 0;
    iterate_missing(arr, M, N, false, err);
    return err == 0;
  }
  return true;  // pairwise deletion keeps the missing cells
}

}  // namespace

void centreshapecolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  const TarrayDD values = a;
  const TarrayD magnitude = columnmagnitudes(a, rows, cols);
  centrecolumns(a, rows, cols);
  clearroundingcolumns(a, rows, cols, magnitude);
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      // values[i][j] - a[i][j] is the column's mean.
      if (!ismissing(values[i][j]) && rangewithinrounding(values[i][j] - a[i][j], values[i][j])) a[i][j] = 0.0;
}

void canonicalnullaxes(const TarrayD& d, TarrayDD& V, std::int32_t cols, std::int32_t q) {
  std::int32_t first = 1;
  while (first <= q && d[first] != 0.0) ++first;
  for (std::int32_t c = first; c <= q; ++c) {
    // The unit vector e_j less its projections on columns 1..c - 1 has the
    // squared length 1 - sum of V[j][m]^2 over them.
    std::int32_t best = 0;
    double longest = 0.0;
    for (std::int32_t j = 1; j <= cols; ++j) {
      double left = 1.0;
      for (std::int32_t m = 1; m < c; ++m) left -= V[j][m] * V[j][m];
      if (best == 0 || (left > longest && !rangewithinrounding(longest, left))) {
        best = j;
        longest = left;
      }
    }
    TarrayD v(cols + 1);
    v[best] = 1.0;
    for (int pass = 0; pass < 2; ++pass)  // twice, so that it is orthogonal to rounding
      for (std::int32_t m = 1; m < c; ++m) {
        double along = 0.0;
        for (std::int32_t j = 1; j <= cols; ++j) along += v[j] * V[j][m];
        for (std::int32_t j = 1; j <= cols; ++j) v[j] -= along * V[j][m];
      }
    double length = 0.0;
    for (std::int32_t j = 1; j <= cols; ++j) length += v[j] * v[j];
    length = std::sqrt(length);
    for (std::int32_t j = 1; j <= cols; ++j) V[j][c] = v[j] / length;
  }
  clearvectorresidues(V, cols, q);
}

void zeromissingcells(TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  for (std::int32_t i = 1; i <= rows; ++i) {
    double* row = a[i].data();
    for (std::int32_t j = 1; j <= cols; ++j)
      if (ismissing(row[j])) row[j] = 0.0;
  }
}

Tshapepcaresult shapepca(const Tmyarray& data, const Tshapepcaoptions& o, const Tshapeprogress& progress) {
  const std::int32_t M = data.numrows, N = data.numcolumns;
  Tshapepcaresult r;
  r.M = M;
  r.N = N;
  r.ng = data.numgroups1;
  r.groupsinforce = o.groups != Tpcagroups::disregard && r.ng > 1;
  if (const QString refusal = novaluesrefusal(data); !refusal.isEmpty()) {
    r.refusal = refusal;
    r.novalues = true;
    return r;
  }

  r.arr = data.arr;
  const bool missing = missingcells(data) > 0;
  // The iterative imputation of the covariances fails only when its
  // decomposition does.
  if (missing && !imputemissing(r.arr, M, N, o.missing)) {
    r.refusal = svdfailuretext();
    return r;
  }
  r.meanshape = knowncolumnmeans(r.arr, M, N);
  TarrayDD bootfrom;
  if (o.bootn > 0) bootfrom = r.arr;

  TarrayDD grouped;  // W or G
  if (r.groupsinforce) {
    const QString refusal = o.groups == Tpcagroups::withingroup ? withingroupmatrix(r.arr, M, N, data, 0, grouped)
                                                                : betweengroupmatrix(r.arr, M, N, data, 0, grouped);
    if (!refusal.isEmpty()) {
      r.refusal = refusal;
      r.novalues = true;
      return r;
    }
  }
  const double magnitude = largestpresent(r.arr, M, N);
  centreshapecolumns(r.arr, M, N);

  std::int32_t err = 0;
  disteuclidean(r.arr, r.distmat, M, N, err);
  if (err != 0) {
    r.refusal = distfailuretext(err);
    return r;
  }

  const bool between = r.groupsinforce && o.groups == Tpcagroups::betweengroup;
  const std::int32_t R = between ? r.ng : M;
  // Pairwise deletion decomposes the centred matrix with its missing cells at 0.
  TarrayDD A = r.groupsinforce ? grouped : r.arr;
  zeromissingcells(A, R, N);
  // Identical rows (or equal group means) leave A only the rounding of the
  // means, which the unit of the decomposition raises to a spread for data
  // near 1E-8: no variance against the data's own size.
  if (zerowithinrounding(largestpresent(A, R, N), largestpresent(data.arr, M, N))) {
    r.refusal = QStringLiteral("Total variance is zero");
    return r;
  }
  if (!uniteigenanalysis(A, R, N, r.d, r.V, r.unitexponent)) {
    r.refusal = svdfailuretext();
    return r;
  }
  canonicalnullaxes(r.d, r.V, N, static_cast<std::int32_t>(r.V.cols()) - 1);

  r.numcomp = std::min(N, R - 1);
  r.listed = offeredcomponents(r.d, r.numcomp, r.unitexponent, magnitude);
  for (std::int32_t c = 1; c <= r.numcomp; ++c) r.totalvariance += std::fabs(r.d[c]);
  // Identical rows leave only rounding in the centred data: when not even
  // the first component reaches the listing threshold there is nothing to show.
  if (r.totalvariance == 0.0 || r.listed == 0) {
    r.refusal = QStringLiteral("Total variance is zero");
    return r;
  }
  signconvention(r.V);

  if (o.bootn > 0 && r.groupsinforce) {
    r.warnings << QStringLiteral("Bootstrapping not yet supported for within- or between-group PCA");
    r.bootrefused = true;
  } else if (o.bootn > 0) {
    shapebootstrap(r, bootfrom, o.bootn, o.progressevery, progress);
  }
  return r;
}

double shapescorefactor(const Tshapepcaresult& r, std::int32_t c, bool eigenvaluescale) {
  if (!eigenvaluescale) return 1.0;
  return r.d[c] == 0.0 ? 0.0 : 1.0 / owneigenvalueroot(r.d[c], r.unitexponent);
}

double shapeloadingfactor(const Tshapepcaresult& r, std::int32_t c, bool eigenvaluescale) {
  if (!eigenvaluescale) return 1.0;
  return r.d[c] > 0.0 ? owneigenvalueroot(r.d[c], r.unitexponent) : 0.0;
}

double shapescore(const Tshapepcaresult& r, std::int32_t i, std::int32_t c, bool eigenvaluescale) {
  if (nullscoreaxis(r.d[c], r.groupsinforce)) return 0.0;
  // A row on the axis's null line (a row at the mean of a component's
  // variables, 0 in exact arithmetic) leaves the rounding of its terms.
  double s = 0.0, terms = 0.0;
  const double* row = r.arr[i].data();
  for (std::int32_t j = 1; j <= r.N; ++j)
    if (!ismissing(row[j])) {
      s += row[j] * r.V[j][c];
      terms += std::fabs(row[j] * r.V[j][c]);
    }
  return shapescorefactor(r, c, eigenvaluescale) * withoutresidue(s, terms);
}

TarrayD shapescores(const Tshapepcaresult& r, std::int32_t c, bool eigenvaluescale) {
  TarrayD x(r.M + 1);
  for (std::int32_t i = 1; i <= r.M; ++i) x[i] = shapescore(r, i, c, eigenvaluescale);
  return x;
}

TarrayD shapepercent(const Tshapepcaresult& r) {
  TarrayD pct(r.numcomp + 1);
  for (std::int32_t c = 1; c <= r.numcomp; ++c) pct[c] = 100.0 * r.d[c] / r.totalvariance;
  return pct;
}

}  // namespace vemra
