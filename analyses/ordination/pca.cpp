#include "pca.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/distances.h>
#include <numerics/eigen.h>
#include <numerics/lapackcalls.h>
#include <numerics/linsolve.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/svd.h>

#include "nullaxes.h"

namespace vemra {

namespace {

// The mean of the known cells of column j in rows 1..rows, and their number.
double knownmean(const TarrayDD& a, std::int32_t rows, std::int32_t j, std::int32_t& k) {
  double s = 0.0;
  k = 0;
  for (std::int32_t i = 1; i <= rows; ++i)
    if (!ismissing(a[i][j])) {
      s += a[i][j];
      ++k;
    }
  return k > 0 ? s / k : 0.0;
}

void subtractfromknown(TarrayDD& a, std::int32_t rows, std::int32_t j, double value) {
  for (std::int32_t i = 1; i <= rows; ++i)
    if (!ismissing(a[i][j])) a[i][j] -= value;
}

void scaleknown(TarrayDD& a, std::int32_t rows, std::int32_t j, double factor) {
  for (std::int32_t i = 1; i <= rows; ++i)
    if (!ismissing(a[i][j])) a[i][j] /= factor;
}

const QString zerovariancetext = QStringLiteral("Zero variance in column");

// Each column minus the mean of its known cells; the refusal "No values for
// variable <name>" for a column without a known cell.
QString centre(TarrayDD& a, std::int32_t rows, std::int32_t cols, const QStringList& names) {
  const std::int32_t j = centrecolumns(a, rows, cols);
  return j == 0 ? QString() : QStringLiteral("No values for variable ") + names.value(j - 1);
}

// Each column divided by its standard deviation; the refusal "Zero variance
// in column" for a column without spread (magnitude as standardisecolumns).
QString standardise(TarrayDD& a, std::int32_t rows, std::int32_t cols, const TarrayD& magnitude) {
  return standardisecolumns(a, rows, cols, magnitude) == 0 ? QString() : zerovariancetext;
}

// The means of the known cells of each column in the rows of each group
// (ng x p); the refusal "No values for variable <name> in group <group>" for
// the first group (then the first column) without a known cell.
QString groupmeans(const TarrayDD& a, std::int32_t M, std::int32_t p, const Tmyarray& data, std::int32_t envn,
                   TarrayDD& means) {
  const std::int32_t ng = data.numgroups1;
  means.setlength(ng + 1, p + 1);
  TarrayII counts(ng + 1, p + 1);
  for (std::int32_t i = 1; i <= M; ++i) {
    const std::int32_t g = data.group1nums[i];
    if (g < 1 || g > ng) continue;
    for (std::int32_t j = 1; j <= p; ++j)
      if (!ismissing(a[i][j])) {
        means[g][j] += a[i][j];
        ++counts[g][j];
      }
  }
  for (std::int32_t g = 1; g <= ng; ++g)
    for (std::int32_t j = 1; j <= p; ++j) {
      if (counts[g][j] == 0)
        return QStringLiteral("No values for variable ") + data.colnames.value(envn + j - 1) +
               QStringLiteral(" in group ") + data.group1names.value(g - 1);
      means[g][j] /= counts[g][j];
    }
  return QString();
}

// The columns of the r x p matrix a as the rows of a p x r matrix.
TarrayDD transposed(const TarrayDD& a, std::int32_t r, std::int32_t p) {
  TarrayDD t(p + 1, r + 1);
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= p; ++j) t[j][i] = a[i][j];
  return t;
}

// The Kaiser-Meyer-Olkin measure of sampling adequacy (Kaiser 1974):
// sum r_jk^2 / (sum r_jk^2 + sum q_jk^2) over the pairs j != k, r the
// correlations of the columns of a (r x p), q the partial correlations
// -Q_jk / sqrt(Q_jj Q_kk) from Q = R^-1. 0 when R cannot be inverted (always
// with fewer than p + 1 rows, and with collinear columns, when R is singular
// within rounding) or a Q_jj Q_kk is not positive. The cross-products of the
// centred columns come from one matrix product.
double kmomeasure(const TarrayDD& a, std::int32_t r, std::int32_t p) {
  if (r - 1 < p) return 0.0;
  TarrayDD t = transposed(a, r, p);
  for (std::int32_t j = 1; j <= p; ++j) {
    double* x = t[j].data();
    double mean = 0.0;
    for (std::int32_t i = 1; i <= r; ++i) mean += x[i];
    mean /= r;
    for (std::int32_t i = 1; i <= r; ++i) x[i] -= mean;
  }
  const TarrayDD c = transposed(t, p, r);
  TarrayDD S(p + 1, p + 1);
  matrixproduct(t, c, S, p, r, p);
  TarrayDD R(p + 1, p + 1);
  for (std::int32_t j = 1; j <= p; ++j) {
    R[j][j] = 1.0;
    for (std::int32_t k = j + 1; k <= p; ++k)
      R[j][k] = R[k][j] = pearsonfromsums(S[j][k], S[j][j], S[k][k]);
  }
  TarrayDD Q = R;
  std::int32_t err = 0;
  crossproductinvert(Q, p, err);
  if (err != 0) return 0.0;
  double sumr = 0.0, sumq = 0.0;
  for (std::int32_t j = 1; j <= p; ++j)
    for (std::int32_t k = 1; k <= p; ++k) {
      if (j == k) continue;
      const double qq = Q[j][j] * Q[k][k];
      if (qq <= 0.0) return 0.0;
      const double q = -Q[j][k] / std::sqrt(qq);
      sumr += R[j][k] * R[j][k];
      sumq += q * q;
    }
  return sumr / (sumr + sumq);
}

// S[i][k] = sum_j arr[i][j] V[j][k]; arr has no missing cell once imputed
// and centred.
TarrayDD scorematrix(const TarrayDD& arr, const TarrayDD& V, std::int32_t M, std::int32_t p, std::int32_t ncomp) {
  TarrayDD S(M + 1, ncomp + 1);
  matrixproduct(arr, V, S, M, p, ncomp);
  return S;
}

// The columns 1..cols of the rows x cols matrix a, each scaled by the power
// of two that brings its largest magnitude into [0.5, 1) (exact), as the
// rows of a cols x rows matrix, with the roots of their sums of squares.
TarrayDD scaledcolumns(const TarrayDD& a, std::int32_t rows, std::int32_t cols, TarrayD& norms) {
  TarrayDD t = transposed(a, rows, cols);
  norms = TarrayD(cols + 1);
  for (std::int32_t j = 1; j <= cols; ++j) {
    double* x = t[j].data();
    double largest = 0.0;
    for (std::int32_t i = 1; i <= rows; ++i) largest = std::max(largest, std::fabs(x[i]));
    const double scale = unitscalefor(largest);
    double ss = 0.0;
    for (std::int32_t i = 1; i <= rows; ++i) {
      x[i] *= scale;
      ss += x[i] * x[i];
    }
    norms[j] = std::sqrt(ss);
  }
  return t;
}

// The correlation of each column j of arr (M x p, centred) with the scores
// on each component k (M x ncomp): sum arr_ij S_ik / (||arr_j|| ||S_k||),
// the scores' means being 0 as those of the columns are; 0 where either has
// no spread. From one matrix product of the columns, each scaled by a power
// of two, so that data in any unit give the same correlations.
TarrayDD loadingcorrelations(const TarrayDD& arr, const TarrayDD& S, std::int32_t M, std::int32_t p,
                             std::int32_t ncomp) {
  TarrayD xnorm, snorm;
  const TarrayDD x = scaledcolumns(arr, M, p, xnorm);
  const TarrayDD s = transposed(scaledcolumns(S, M, ncomp, snorm), ncomp, M);
  TarrayDD c(p + 1, ncomp + 1);
  matrixproduct(x, s, c, p, M, ncomp);
  for (std::int32_t j = 1; j <= p; ++j)
    for (std::int32_t k = 1; k <= ncomp; ++k) {
      const double denominator = xnorm[j] * snorm[k];
      c[j][k] = denominator == 0.0 ? 0.0 : c[j][k] / denominator;
    }
  return c;
}

}  // namespace

void signconvention(TarrayDD& V) {
  const std::int32_t p = static_cast<std::int32_t>(V.length()) - 1, q = static_cast<std::int32_t>(V.cols()) - 1;
  TarrayD sums(q + 1), moduli(q + 1);
  for (std::int32_t j = 1; j <= p; ++j) {
    const double* row = V[j].data();
    for (std::int32_t k = 1; k <= q; ++k) {
      sums[k] += row[k];
      moduli[k] += std::fabs(row[k]);
    }
  }
  for (std::int32_t k = 1; k <= q; ++k)
    if (zerowithinrounding(sums[k], moduli[k])) sums[k] = leadingelement(V, p, k);
  for (std::int32_t j = 1; j <= p; ++j) {
    double* row = V[j].data();
    for (std::int32_t k = 1; k <= q; ++k)
      if (sums[k] < 0.0) row[k] = -row[k];
  }
}

QString withingroupmatrix(const TarrayDD& a, std::int32_t M, std::int32_t p, const Tmyarray& data, std::int32_t envn,
                          TarrayDD& W) {
  TarrayDD means;
  if (QString refusal = groupmeans(a, M, p, data, envn, means); !refusal.isEmpty()) return refusal;
  W = a;
  for (std::int32_t i = 1; i <= M; ++i) {
    const std::int32_t g = data.group1nums[i];
    if (g < 1 || g > data.numgroups1) continue;
    for (std::int32_t j = 1; j <= p; ++j)
      if (!ismissing(W[i][j])) W[i][j] -= means[g][j];
  }
  centrecolumns(W, M, p);  // groupmeans found known cells in every column
  return QString();
}

QString betweengroupmatrix(const TarrayDD& a, std::int32_t M, std::int32_t p, const Tmyarray& data,
                           std::int32_t envn, TarrayDD& G) {
  if (QString refusal = groupmeans(a, M, p, data, envn, G); !refusal.isEmpty()) return refusal;
  centrecolumns(G, data.numgroups1, p);
  return QString();
}

const Tdisttriangle& rowdistances(const Tpcaresult& r) {
  if (!r.distances) {
    auto d = std::make_shared<Tdisttriangle>();
    // r.arr has no missing cell, so every pair shares its columns and the
    // build cannot fail.
    std::int32_t err = 0;
    disteuclidean(r.arr, *d, r.M, r.p, err);
    r.distances = std::move(d);
  }
  return *r.distances;
}

std::int32_t missingcells(const Tmyarray& data) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= data.numrows; ++i)
    for (std::int32_t j = 1; j <= data.numcolumns; ++j)
      if (ismissing(data.arr[i][j])) ++n;
  return n;
}

std::int32_t centrecolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  for (std::int32_t j = 1; j <= cols; ++j) {
    std::int32_t k;
    const double mean = knownmean(a, rows, j, k);
    if (k == 0) return j;
    subtractfromknown(a, rows, j, mean);
  }
  return 0;
}

TarrayD columnmagnitudes(const TarrayDD& a, std::int32_t rows, std::int32_t cols) {
  TarrayD magnitude(cols + 1);
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j)
      if (!ismissing(a[i][j])) magnitude[j] = std::fmax(magnitude[j], std::fabs(a[i][j]));
  return magnitude;
}

bool columnwithoutspread(const TarrayDD& a, std::int32_t rows, std::int32_t j, double magnitude) {
  Troundingspread spread;
  for (std::int32_t i = 1; i <= rows; ++i)
    if (!ismissing(a[i][j])) spread.add(a[i][j], magnitude);
  return spread.none();
}

namespace {

// Whether a centred cell and its column's mean, now 0, are equal within
// rounding of the magnitude the column was formed from.
bool roundingdeviation(double deviation, double magnitude) {
  Troundingspread spread;
  spread.add(deviation, magnitude);
  spread.add(0.0, magnitude);
  return spread.none();
}

}  // namespace

void clearroundingcolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols, const TarrayD& magnitude) {
  for (std::int32_t j = 1; j <= cols; ++j) {
    const bool flat = columnwithoutspread(a, rows, j, magnitude[j]);
    for (std::int32_t i = 1; i <= rows; ++i)
      if (!ismissing(a[i][j]) && (flat || roundingdeviation(a[i][j], magnitude[j]))) a[i][j] = 0.0;
  }
}

std::int32_t standardisecolumns(TarrayDD& a, std::int32_t rows, std::int32_t cols, const TarrayD& magnitude) {
  for (std::int32_t j = 1; j <= cols; ++j) {
    if (columnwithoutspread(a, rows, j, magnitude[j])) return j;
    scaleknown(a, rows, j, columnsd(a, rows, j, 0.0));
  }
  return 0;
}

bool eigenanalysis(const TarrayDD& a, std::int32_t r, std::int32_t p, TarrayD& d, TarrayDD& V) {
  TarrayDD u;
  TarrayD w;
  std::int32_t err = 0;
  thinsvd(a, r, p, u, w, V, err);
  if (err != 0) return false;
  const std::int32_t q = std::min(r, p);
  // A rank deficit (a constant column, collinear columns, as many rows as
  // variables) leaves singular values and eigenvector elements of rounding.
  clearvalueresidues(w, q);
  clearvectorresidues(V, p, q);
  d = TarrayD(p + 1);
  for (std::int32_t j = 1; j <= q; ++j) d[j] = w[j] * w[j] / (r - 1);
  sorteigen(d, V, q, p);
  return true;
}

bool uniteigenanalysis(const TarrayDD& a, std::int32_t r, std::int32_t p, TarrayD& d, TarrayDD& V,
                       std::int32_t& unitexponent) {
  const Tunitmatrix unit(a, r, p);
  unitexponent = unit.exponent();
  return eigenanalysis(unit.data(), r, p, d, V);
}

std::int32_t offeredcomponents(const TarrayD& d, std::int32_t numcomp, std::int32_t unitexponent, double magnitude) {
  // d_k times the square of the power of two that leads from the unit of the
  // decomposition to the one of the magnitude.
  const std::int32_t shift = 2 * (std::ilogb(unitscalefor(magnitude)) - unitexponent);
  std::int32_t k = 0;
  while (k < numcomp && std::ldexp(d[k + 1], shift) >= 1e-30) ++k;
  return k;
}

double owneigenvalue(double d, std::int32_t unitexponent) { return std::ldexp(d, -2 * unitexponent); }

double owneigenvalueroot(double d, std::int32_t unitexponent) { return std::ldexp(std::sqrt(d), -unitexponent); }

bool nullscoreaxis(double eigenvalue, bool groupsinforce) { return eigenvalue == 0.0 && !groupsinforce; }

namespace {

// The steps of principalcomponents up to the decomposition: the analysed
// columns imputed, the group matrix, centring and standardising, the KMO
// measure and the eigenanalysis. The refusal of the first step that fails.
QString decompose(const Tmyarray& data, const Tpcaoptions& o, Tpcaresult& r) {
  const std::int32_t M = r.M, p = r.p;
  r.arr = TarrayDD(M + 1, p + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= p; ++j) r.arr[i][j] = data.arr[i][j + o.envn];
  if (missingcells(data) > 0) {
    if (o.iterative) {
      std::int32_t err = 0;
      iterate_missing(r.arr, M, p, o.correlation, err);
      if (err != 0) return err == 2 ? zerovariancetext : svdfailuretext();
    } else {
      imputecolmeans(r.arr);
    }
  }
  if (o.bootn > 0) r.bootfrom = r.arr;
  const TarrayD magnitude = columnmagnitudes(r.arr, M, p);

  const QStringList names = data.colnames.mid(o.envn);
  TarrayDD grouped;  // W or G
  QString refusal;
  if (r.groupsinforce)
    refusal = o.groups == Tpcagroups::withingroup ? withingroupmatrix(r.arr, M, p, data, o.envn, grouped)
                                                  : betweengroupmatrix(r.arr, M, p, data, o.envn, grouped);
  if (refusal.isEmpty()) refusal = centre(r.arr, M, p, names);
  if (!refusal.isEmpty()) return refusal;
  const bool between = r.groupsinforce && o.groups == Tpcagroups::betweengroup;
  const std::int32_t rows = between ? r.ng : M;
  clearroundingcolumns(r.arr, M, p, magnitude);
  if (r.groupsinforce) clearroundingcolumns(grouped, rows, p, magnitude);
  if (o.correlation) {
    refusal = standardise(r.arr, M, p, magnitude);
    if (refusal.isEmpty() && r.groupsinforce) refusal = standardise(grouped, rows, p, magnitude);
    if (!refusal.isEmpty()) return refusal;
  }
  const TarrayDD& A = r.groupsinforce ? grouped : r.arr;

  r.kmo = o.correlation ? kmomeasure(A, rows, p) : 0.0;

  if (!uniteigenanalysis(A, rows, p, r.d, r.V, r.unitexponent)) return svdfailuretext();
  completenullaxes(r.d, r.V, p, std::min(rows, p));
  r.numcomp = std::min(p, rows - 1);
  // Standardised columns have the variance 1 in any unit of the data.
  const double largest = o.correlation ? 1.0 : largestpresent(magnitude, p);
  r.listed = offeredcomponents(r.d, r.numcomp, r.unitexponent, largest);
  return QString();
}

// The analysis of data into the fresh result r, which holds the refusal
// when it fails.
void pcaanalysis(const Tmyarray& data, const Tpcaoptions& o, Tpcaresult& r) {
  const std::int32_t M = data.numrows, N = data.numcolumns;
  if (o.envn >= N) {
    r.refusal = QStringLiteral("The supplementary variables leave no variable to analyse");
    return;
  }
  r.M = M;
  r.N = N;
  r.envn = o.envn;
  const std::int32_t p = r.p = N - o.envn;
  r.ng = data.numgroups1;
  r.correlation = o.correlation;
  r.groupsinforce = o.groups != Tpcagroups::disregard && r.ng >= 2;
  r.refusal = decompose(data, o, r);
  if (!r.refusal.isEmpty()) return;

  for (std::int32_t k = 1; k <= r.numcomp; ++k) r.totalvariance += std::fabs(r.d[k]);
  if (r.totalvariance == 0.0) {
    r.refusal = QStringLiteral("Total variance is zero");
    return;
  }
  r.determinant = 1.0;
  for (std::int32_t j = 1; j <= p; ++j) r.determinant *= o.correlation ? r.d[j] : r.d[j] / r.totalvariance;

  signconvention(r.V);
  r.scores = scorematrix(r.arr, r.V, M, p, r.numcomp);
  for (std::int32_t k = 1; k <= r.numcomp; ++k)
    if (nullscoreaxis(r.d[k], r.groupsinforce))
      for (std::int32_t i = 1; i <= M; ++i) r.scores[i][k] = 0.0;
  r.envcorr = TarrayDD(o.envn + 1, r.numcomp + 1);
  for (std::int32_t e = 1; e <= o.envn; ++e)
    for (std::int32_t k = 1; k <= r.numcomp; ++k) {
      bool zerovariance = false;
      r.envcorr[e][k] = corrvec(data.arr, r.scores, M, e, k, zerovariance);
      if (zerovariance) r.warnings << QStringLiteral("Zero variance");
    }
  r.loadcorr = loadingcorrelations(r.arr, r.scores, M, p, r.numcomp);
}

}  // namespace

QString pcacolumnlimitrefusal(std::int32_t columns) {
  return columns > 10000 ? QStringLiteral("PCA handles maximum 10,000 columns") : QString();
}

Tpcaresult principalcomponents(const Tmyarray& data, const Tpcaoptions& options) {
  Tpcaresult r;
  r.refusal = pcacolumnlimitrefusal(data.numcolumns);
  if (r.refusal.isEmpty()) pcaanalysis(data, options, r);
  return r;
}

namespace {

// The spread in which iterate_missing measures the change of an imputed cell
// of column j: the standard deviation of its known cells (mean m[j]), or,
// for a column without one, the largest such deviation of the others (1 when
// no column has spread). The stop then holds in any unit of the data.
TarrayD imputationspreads(const TarrayDD& a, std::int32_t M, std::int32_t p, const TarrayD& m,
                          const std::vector<bool>& empty) {
  TarrayD spread(p + 1);
  double largest = 0.0;
  for (std::int32_t j = 1; j <= p; ++j) {
    if (!empty[j]) spread[j] = columnsd(a, M, j, m[j]);
    largest = std::fmax(largest, spread[j]);
  }
  for (std::int32_t j = 1; j <= p; ++j)
    if (!(spread[j] > 0.0)) spread[j] = largest > 0.0 ? largest : 1.0;
  return spread;
}

}  // namespace

void iterate_missing(TarrayDD& a, std::int32_t M, std::int32_t p, bool correlation, std::int32_t& err) {
  struct Tcell {
    std::int32_t i, j;
    double value;  // the imputed value of the previous reconstruction
  };
  std::vector<Tcell> cells;
  std::vector<bool> empty(p + 1);
  TarrayD m(p + 1), s(p + 1);
  // The mean m[j] of column j's known cells and, for the correlation matrix,
  // their standard deviation s[j] (else 1); false for a column without
  // spread, within rounding of its values. A column without a known cell is
  // marked empty (m 0, s 1).
  const auto columnscale = [&](std::int32_t j) {
    std::int32_t k;
    m[j] = knownmean(a, M, j, k);
    empty[j] = k == 0;
    s[j] = 1.0;
    if (empty[j] || !correlation) return true;
    s[j] = columnsd(a, M, j, m[j]);
    return !columnequalwithinrounding(a, M, j);
  };
  for (std::int32_t j = 1; j <= p; ++j)
    if (!columnscale(j)) {
      err = 2;
      return;
    }
  const TarrayD spread = imputationspreads(a, M, p, m, empty);
  // Columns without a known cell take no part: zeros while the others are
  // reconstructed, missing again at the end.
  const auto restoreempty = [&] {
    for (std::int32_t j = 1; j <= p; ++j)
      if (empty[j])
        for (std::int32_t i = 1; i <= M; ++i) a[i][j] = missingvalue;
  };
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= p; ++j) {
      if (ismissing(a[i][j])) {
        if (!empty[j]) cells.push_back({i, j, 0.0});
        a[i][j] = 0.0;
      } else {
        a[i][j] = (a[i][j] - m[j]) / s[j];
      }
    }

  const std::int32_t q = std::min(M, p), rank = std::min(q, 2);
  TarrayD w, order(q + 1);
  TarrayI column(q + 1);
  TarrayDD u, v;
  for (std::int32_t c = 0;; ++c) {
    thinsvd(a, M, p, u, w, v, err);
    if (err != 0) {
      err = 1;
      restoreempty();
      return;
    }
    for (std::int32_t j = 1; j <= q; ++j) {
      order[j] = w[j];
      column[j] = j;
    }
    heapsort2(q, order, column);
    for (Tcell& cell : cells) {
      double x = 0.0;
      for (std::int32_t t = 0; t < rank; ++t) {
        const std::int32_t k = column[q - t];
        x += u[cell.i][k] * w[k] * v[cell.j][k];
      }
      a[cell.i][cell.j] = x;
    }
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= p; ++j) a[i][j] = a[i][j] * s[j] + m[j];
    double change = 0.0;
    for (Tcell& cell : cells) {
      const double now = a[cell.i][cell.j];
      const double step = (cell.value - now) / spread[cell.j];
      change += step * step;
      cell.value = now;
    }
    if (std::sqrt(change) < 0.0001 || c == 100) break;
    // Every cell of the other columns is known now: their scales are over all M rows.
    for (std::int32_t j = 1; j <= p; ++j)
      if (!empty[j] && !columnscale(j)) {
        err = 2;
        restoreempty();
        return;
      }
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= p; ++j) a[i][j] = (a[i][j] - m[j]) / s[j];
  }
  restoreempty();
}

double corrvec(const TarrayDD& u, const TarrayDD& v, std::int32_t n, std::int32_t iu, std::int32_t iv,
               bool& zerovariance) {
  TarrayD x(n + 1), y(n + 1);
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (ismissing(u[i][iu]) || ismissing(v[i][iv])) continue;
    ++k;
    x[k] = u[i][iu];
    y[k] = v[i][iv];
  }
  x.setlength(k + 1);
  y.setlength(k + 1);
  if (equalwithinrounding(x, k) || equalwithinrounding(y, k)) {
    zerovariance = true;
    return 0.0;
  }
  return pearsoncorrelation(x, y, k);
}

double pearsonr(double k, double sx, double sy, double sxy, double ssx, double ssy) {
  return ((k * sxy - sx * sy) / (k * (k - 1.0))) / (std::sqrt(ssx / (k - 1.0)) * std::sqrt(ssy / (k - 1.0)));
}

TarrayD percentvariance(const Tpcaresult& r) {
  TarrayD pct(r.numcomp + 1);
  for (std::int32_t k = 1; k <= r.numcomp; ++k) pct[k] = 100.0 * r.d[k] / r.totalvariance;
  return pct;
}

TarrayD brokenstick(std::int32_t n) {
  TarrayD b(n + 1);
  double tail = 0.0;
  for (std::int32_t k = n; k >= 1; --k) {
    tail += 1.0 / k;
    b[k] = 100.0 / n * tail;
  }
  return b;
}

void informativecounts(const TarrayD& pct, std::int32_t& nb, std::int32_t& nk) {
  const std::int32_t n = static_cast<std::int32_t>(pct.length()) - 1;
  const TarrayD b = brokenstick(n);
  nb = 0;
  while (nb < n && b[nb + 1] < pct[nb + 1]) ++nb;
  nk = 0;
  while (nk < n && pct[nk + 1] > 100.0 / n) ++nk;
}

double loadingcorrelation(const Tpcaresult& r, std::int32_t j, std::int32_t k) { return r.loadcorr[j][k]; }

Tbartlett bartletttest(const Tpcaresult& r) {
  Tbartlett t;
  const double q = r.numcomp;
  const double lndet = std::log(r.determinant);
  if (r.correlation) {
    t.chi2 = -((r.M - 1) - (2.0 * q + 5.0) / 6.0) * lndet;
    t.df = q * (q - 1.0) / 2.0;
  } else {
    t.chi2 = -(r.M - (2.0 * q + 1.0 + 2.0 / q) / 6.0) * lndet;
    t.df = (q + 2.0) * (q - 1.0) / 2.0;
  }
  if (t.chi2 < 0.0) t.chi2 = 0.0;
  t.prob = gammq(t.df / 2.0, t.chi2 / 2.0);
  return t;
}

}  // namespace vemra
