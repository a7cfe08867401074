#include "cva.h"

#include <QStringList>

#include <cmath>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/eigen.h>
#include <numerics/linsolve.h>
#include <numerics/parallel.h>
#include <numerics/numfailures.h>
#include <numerics/series.h>

#include "pca.h"

namespace vemra {

namespace {

// Eigen-decomposition of a copy of the symmetric a[1..k][1..k] by Jacobi
// rotations, sorted by decreasing eigenvalue with the vectors in the columns;
// when the rotations do not converge their last estimates are kept and the
// warning "Jacobi did not converge" added.
void cvaeigen(const TarrayDD& a, std::int32_t k, TarrayD& values, TarrayDD& vectors, QStringList& warnings) {
  TarrayDD copy = a;
  values.setlength(k + 1);
  vectors.setlength(k + 1, k + 1);
  std::int32_t nrot = 0;
  if (!jacobieigen(copy, k, values, vectors, nrot)) warnings << jacobifailuretext();
  sorteigen(values, vectors, k);
}

// Inverts the covariance matrix a[1..k][1..k] in place; false when it is
// singular, also within rounding (collinear columns).
bool cvainvert(TarrayDD& a, std::int32_t k) {
  std::int32_t err = 0;
  crossproductinvert(a, k, err);
  return err == 0;
}

// The group g (1..ng, skipping those with usable[g] false) whose mean is
// nearest to x in the metric sinv; ties to the lowest group. missinggroup
// when no group is usable.
std::int32_t cvanearest(const double* x, const TarrayDD& means, const std::vector<char>& usable,
                        const TarrayDD& sinv, std::int32_t ng, std::int32_t mk, std::vector<double>& d) {
  std::int32_t best = missinggroup;
  double bestd2 = 0.0;
  for (std::int32_t g = 1; g <= ng; ++g) {
    if (!usable[g]) continue;
    for (std::int32_t j = 1; j <= mk; ++j) d[j] = x[j] - means[g][j];
    double d2 = 0.0;
    for (std::int32_t j = 1; j <= mk; ++j) {
      double row = 0.0;
      for (std::int32_t l = 1; l <= mk; ++l) row += sinv[j][l] * d[l];
      d2 += d[j] * row;
    }
    if (best == missinggroup || d2 < bestd2) {
      best = g;
      bestd2 = d2;
    }
  }
  return best;
}

// The within-groups sums of squares and products W of the grouped rows of
// B, from each value's deviation from its group's mean: exactly 0 in a
// column where a group's values are equal within rounding (labeldeviations),
// so that a column constant in every group leaves W singular, as it does
// with values a binary fraction holds, not a pivot of rounding.
TarrayDD withingroupsquares(const TarrayDD& B, const TarrayI& groups, const Tcvaresult& r) {
  const std::int32_t n = r.n, mk = r.mk, ng = r.ng;
  std::vector<std::int32_t> labels(n + 1);  // the rows of no group under a label of their own
  for (std::int32_t i = 1; i <= n; ++i) labels[i] = groups[i] == missinggroup ? ng + 1 : groups[i];
  TarrayDD means(ng + 2, mk + 1);
  labelmeans(B, n, mk, labels.data(), ng + 1, means);
  const TarrayDD d = labeldeviations(B, n, mk, labels.data(), ng + 1, means);
  TarrayDD W(mk + 1, mk + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (labels[i] > ng) continue;
    for (std::int32_t j = 1; j <= mk; ++j)
      for (std::int32_t l = 1; l <= mk; ++l) W[j][l] += d[i][j] * d[i][l];
  }
  return W;
}

// Step 1: centring by the grouped rows' grand mean (a value equal to it
// within rounding centred to 0, clearroundingcolumns), group sizes and
// means, W (returned) and S, and Bb.
TarrayDD cvacentre(TarrayDD& B, const TarrayI& groups, Tcvaresult& r, TarrayDD& Bb) {
  const std::int32_t n = r.n, mk = r.mk, ng = r.ng;
  const TarrayDD W = withingroupsquares(B, groups, r);
  const TarrayD magnitude = columnmagnitudes(B, n, mk);
  for (std::int32_t j = 1; j <= mk; ++j) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (groups[i] != missinggroup) s += B[i][j];
    const double mean = s / r.q;
    for (std::int32_t i = 1; i <= n; ++i) B[i][j] -= mean;
  }
  clearroundingcolumns(B, n, mk, magnitude);
  r.nwg.setlength(ng + 1);
  r.Gmeans.setlength(ng + 1, mk + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t g = groups[i];
    if (g == missinggroup) continue;
    ++r.nwg[g];
    for (std::int32_t j = 1; j <= mk; ++j) r.Gmeans[g][j] += B[i][j];
  }
  for (std::int32_t g = 1; g <= ng; ++g)
    for (std::int32_t j = 1; j <= mk; ++j)
      if (r.nwg[g] > 0) r.Gmeans[g][j] /= r.nwg[g];
  r.covW.setlength(mk + 1, mk + 1);
  for (std::int32_t j = 1; j <= mk; ++j)
    for (std::int32_t l = 1; l <= mk; ++l) r.covW[j][l] = W[j][l] / (r.q - ng);
  Bb.setlength(mk + 1, mk + 1);
  for (std::int32_t g = 1; g <= ng; ++g)
    for (std::int32_t j = 1; j <= mk; ++j)
      for (std::int32_t l = 1; l <= mk; ++l) Bb[j][l] += r.nwg[g] * r.Gmeans[g][j] * r.Gmeans[g][l];
  return W;
}

// Step 2: the canonical axes, coefficients, scores and biplot vectors.
void cvaaxes(const TarrayDD& B, const TarrayDD& W, const TarrayDD& Bb, Tcvaresult& r) {
  const std::int32_t mk = r.mk;
  TarrayD lambda, sigma;
  TarrayDD V, sigmavectors;
  cvaeigen(W, mk, lambda, V, r.warnings);
  cvaeigen(r.covW, mk, sigma, sigmavectors, r.warnings);
  TarrayD lp(mk + 1), sp(mk + 1);
  for (std::int32_t k = 1; k <= mk; ++k) {
    if (lambda[k] >= 1e-7) {
      lp[k] = std::sqrt(1.0 / lambda[k]);
      sp[k] = std::sqrt(1.0 / sigma[k]);
    }
  }
  TarrayDD BV(mk + 1, mk + 1);  // Bb * V
  for (std::int32_t j = 1; j <= mk; ++j)
    for (std::int32_t k = 1; k <= mk; ++k) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= mk; ++l) s += Bb[j][l] * V[l][k];
      BV[j][k] = s;
    }
  TarrayDD Q(mk + 1, mk + 1);
  for (std::int32_t a = 1; a <= mk; ++a)
    for (std::int32_t b = 1; b <= mk; ++b) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= mk; ++l) s += V[l][a] * BV[l][b];
      Q[a][b] = lp[a] * s * lp[b];
    }
  TarrayD e;
  TarrayDD E;
  cvaeigen(Q, mk, e, E, r.warnings);
  r.nax = std::min(mk, r.ng - 1);
  r.eigenvalues.setlength(r.nax + 1);
  r.CV.setlength(mk + 1, r.nax + 1);
  for (std::int32_t a = 1; a <= r.nax; ++a) {
    r.eigenvalues[a] = e[a];
    for (std::int32_t j = 1; j <= mk; ++j) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= mk; ++k) s += V[j][k] * sp[k] * E[k][a];
      r.CV[j][a] = s;
    }
  }
  r.CVscores.setlength(r.n + 1, r.nax + 1);
  for (std::int32_t i = 1; i <= r.n; ++i)
    for (std::int32_t a = 1; a <= r.nax; ++a) {
      double s = 0.0;
      for (std::int32_t j = 1; j <= mk; ++j) s += B[i][j] * r.CV[j][a];
      r.CVscores[i][a] = s;
    }
  r.CVvis.setlength(mk + 1, r.nax + 1);
  for (std::int32_t j = 1; j <= mk; ++j)
    for (std::int32_t a = 1; a <= r.nax; ++a) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= mk; ++l) s += r.covW[j][l] * r.CV[l][a];
      r.CVvis[j][a] = s;
    }
}

// The smallest 1 - w d' W^-1 d for which the left-out covariance is taken
// from W^-1 by the rank-one update; below it S' is inverted as it stands.
constexpr double cvarankonefloor = 1e-8;

// Step 4 for one grouped row i: the groups' means and W among the other rows
// (W downdated by the row's deviation d, Mardia et al. 1979, eq. 12.3), each
// re-centred by the others' grand mean; row i itself stays as centred by all
// rows. S' = (W - w d d') / divisor with w = n_g / (n_g - 1). Its inverse
// follows from Winv = W^-1 by the Sherman-Morrison formula,
// (W - w d d')^-1 = Winv + w u u' / (1 - w d'u), u = Winv d, so that
// D2 = divisor (e'Winv e + w (u'e)^2 / (1 - w d'u)); when 1 - w d'u is near 0
// (S' nearly singular) S' is built and inverted by gaussinvert instead.
// Returns false when S' is singular.
bool cvaleftout(const TarrayDD& B, const TarrayI& groups, const TarrayDD& W, const TarrayDD& Winv,
                const Tcvaresult& r, std::int32_t i, std::int32_t& predicted) {
  const std::int32_t mk = r.mk, ng = r.ng, gi = groups[i];
  const std::int32_t q1 = r.q - 1;
  predicted = missinggroup;
  std::vector<char> usable(ng + 1, 0);
  std::int32_t nonempty = 0;
  for (std::int32_t g = 1; g <= ng; ++g) {
    usable[g] = (r.nwg[g] - (g == gi ? 1 : 0)) > 0;
    nonempty += usable[g];
  }
  const std::int32_t divisor = q1 - nonempty;
  if (nonempty == 0 || divisor <= 0) return true;
  const std::int32_t ngi = r.nwg[gi];
  TarrayDD means(ng + 1, mk + 1);
  for (std::int32_t g = 1; g <= ng; ++g) {
    if (!usable[g]) continue;
    for (std::int32_t j = 1; j <= mk; ++j) {
      // Others' grand mean in the full centring is -B[i][j] / (q - 1).
      const double others = g == gi ? (ngi * r.Gmeans[g][j] - B[i][j]) / (ngi - 1) : r.Gmeans[g][j];
      means[g][j] = others + B[i][j] / q1;
    }
  }
  std::vector<double> d(mk + 1), u(mk + 1), e(mk + 1);
  for (std::int32_t j = 1; j <= mk; ++j) d[j] = B[i][j] - r.Gmeans[gi][j];
  const double w = ngi > 1 ? static_cast<double>(ngi) / (ngi - 1) : 0.0;
  double du = 0.0;
  for (std::int32_t j = 1; j <= mk; ++j) {
    double s = 0.0;
    for (std::int32_t l = 1; l <= mk; ++l) s += Winv[j][l] * d[l];
    u[j] = s;
    du += d[j] * s;
  }
  const double denominator = 1.0 - w * du;
  if (denominator < cvarankonefloor) {
    TarrayDD Sinv(mk + 1, mk + 1);
    for (std::int32_t j = 1; j <= mk; ++j)
      for (std::int32_t l = 1; l <= mk; ++l) Sinv[j][l] = (W[j][l] - w * d[j] * d[l]) / divisor;
    if (!cvainvert(Sinv, mk)) return false;
    predicted = cvanearest(B[i].data(), means, usable, Sinv, ng, mk, d);
    return true;
  }
  double bestd2 = 0.0;
  for (std::int32_t g = 1; g <= ng; ++g) {
    if (!usable[g]) continue;
    for (std::int32_t j = 1; j <= mk; ++j) e[j] = B[i][j] - means[g][j];
    double ewe = 0.0, ue = 0.0;
    for (std::int32_t j = 1; j <= mk; ++j) {
      double s = 0.0;
      for (std::int32_t l = 1; l <= mk; ++l) s += Winv[j][l] * e[l];
      ewe += e[j] * s;
      ue += u[j] * e[j];
    }
    const double d2 = divisor * (ewe + w * ue * ue / denominator);
    if (predicted == missinggroup || d2 < bestd2) {
      predicted = g;
      bestd2 = d2;
    }
  }
  return true;
}

}  // namespace

QString cvaclassificationwarning() {
  return QStringLiteral(
      "Classification failed, singular within-groups covar matrix. Try to delete constant-valued columns "
      "(\"Remove uninformative rows/columns\" in the Edit menu).");
}

QString cvacrossvalidationerror() {
  return QStringLiteral("Cross-validation failed, singular within-groups covar matrix");
}

QString cvarefusal(const TarrayDD& data, std::int32_t m, std::int32_t n, const TarrayI& groups,
                   std::int32_t ng, const QStringList& colnames) {
  if (m < 4 || n < 2) return QStringLiteral("Must have at least 4 rows and 2 columns");
  if (n >= m) return QStringLiteral("Need more cases than variables");
  if (ng < 2) return QStringLiteral("Must have at least two groups");
  std::int32_t q = 0;
  for (std::int32_t i = 1; i <= m; ++i) q += groups[i] != missinggroup;
  // With one row per group S = W / (q - ng) has no degrees of freedom.
  if (q <= ng) return QStringLiteral("Need more cases than groups");
  for (std::int32_t j = 1; j <= n; ++j) {
    bool known = false;
    for (std::int32_t i = 1; i <= m && !known; ++i) known = !ismissing(data[i][j]);
    if (!known) return QStringLiteral("No valid data in column ") + colnames.value(j - 1);
  }
  return {};
}

namespace {

// The analysis of B in the unit of its values.
Tcvaresult unitcva(TarrayDD& B, std::int32_t n, std::int32_t mk, const TarrayI& groups, std::int32_t ng,
                   bool parallel) {
  Tcvaresult r;
  r.n = n;
  r.mk = mk;
  r.ng = ng;
  for (std::int32_t i = 1; i <= n; ++i) r.q += groups[i] != missinggroup;
  TarrayDD Bb;
  const TarrayDD W = cvacentre(B, groups, r, Bb);
  cvaaxes(B, W, Bb, r);

  r.classified.setlength(n + 1);
  r.jackknifed.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) r.jackknifed[i] = missinggroup;
  if (!cvainvert(r.covW, mk)) {
    r.warnings << cvaclassificationwarning();
    r.errtype = 1;
    return r;
  }
  const std::vector<char> all(ng + 1, 1);
  std::vector<double> d(mk + 1);
  for (std::int32_t i = 1; i <= n; ++i) r.classified[i] = cvanearest(B[i].data(), r.Gmeans, all, r.covW, ng, mk, d);

  // W^-1 = S^-1 / (q - ng).
  TarrayDD Winv(mk + 1, mk + 1);
  for (std::int32_t j = 1; j <= mk; ++j)
    for (std::int32_t l = 1; l <= mk; ++l) Winv[j][l] = r.covW[j][l] / (r.q - ng);
  std::vector<char> failed(n + 1, 0);
  parallelfor(
      1, n,
      [&](std::int64_t i) {
        if (groups[i] == missinggroup) return;
        std::int32_t predicted = missinggroup;
        failed[i] = !cvaleftout(B, groups, W, Winv, r, static_cast<std::int32_t>(i), predicted);
        r.jackknifed[i] = predicted;
      },
      parallel);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (failed[i]) {
      r.warnings << cvacrossvalidationerror();
      r.errtype = 2;
      for (std::int32_t k = 1; k <= n; ++k) r.jackknifed[k] = missinggroup;
      break;
    }
  }
  return r;
}

// The largest |B[i][j] - mean_j| over every row, mean_j the mean of column j
// over the grouped rows: the spread of the data about the centre the
// analysis takes.
double cvalargestdeviation(const TarrayDD& B, std::int32_t n, std::int32_t mk, const TarrayI& groups) {
  double largest = 0.0;
  for (std::int32_t j = 1; j <= mk; ++j) {
    double s = 0.0;
    std::int32_t q = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (groups[i] != missinggroup) {
        s += B[i][j];
        ++q;
      }
    const double mean = q > 0 ? s / q : 0.0;
    for (std::int32_t i = 1; i <= n; ++i) largest = std::fmax(largest, std::fabs(B[i][j] - mean));
  }
  return largest;
}

// The data's quantities of r, formed from the data times unit, in the data's
// unit: B itself, the fields r lists, and S (unit^2) or, once the
// classification ran, S^-1 (1 / unit^2).
void cvaindataunit(Tcvaresult& r, TarrayDD& B, double unit) {
  scalepresent(B, r.n, r.mk, 1 / unit);
  todataunit(r, unit);
  const double covariance = r.errtype == 1 ? 1 / unit : unit;
  scalepresent(r.covW, r.mk, r.mk, covariance);
  scalepresent(r.covW, r.mk, r.mk, covariance);
}

}  // namespace

Tcvaresult cva(TarrayDD& B, std::int32_t n, std::int32_t mk, const TarrayI& groups, std::int32_t ng,
               bool parallel) {
  // The analysis runs in the unit of a power of two (exact): first one that
  // keeps data beyond ordinary magnitudes within the range of numbers, then
  // one in which the rows' largest deviation from the grouped mean lies
  // near 1, so that the floor of the within-groups eigenvalues compares
  // with the data's own spread (lengths in metres and in millimetres give
  // the same axes). Scores, eigenvalues and classifications are the same
  // in any unit.
  const double magnitude = ordinaryunitscale(largestpresent(B, n, mk));
  scalepresent(B, n, mk, magnitude);
  const double spread = unitscalefor(cvalargestdeviation(B, n, mk, groups));
  scalepresent(B, n, mk, spread);
  Tcvaresult r = unitcva(B, n, mk, groups, ng, parallel);
  cvaindataunit(r, B, spread);
  cvaindataunit(r, B, magnitude);
  return r;
}

}  // namespace vemra
