/*
 * Fits a factor model to samples scaled to unit length and predicts an environmental variable from
 * the rotated loadings. cabfacrowrefusal has to come first, since cabfacunitrows divides by each
 * row's length. cabfaceigenstep then finds the eigenvectors that cabfacrotate turns, and
 * cabfacregress fits its coefficients on the resulting loadings. Fitting and prediction share
 * cabfacterms, so both keep the same order of terms. Indices count from 1, which is why most
 * arrays are allocated one element larger than their content.
 */
#include "cabfac.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numerics/eigen.h"
#include "numerics/linsolve.h"
#include "numerics/numfailures.h"
#include "numerics/varimax.h"

namespace vemra {

QString cabfacrowrefusal(const TarrayDD& a, std::int32_t M, std::int32_t firstcol, std::int32_t lastcol,
                         const QStringList& rownames) {
  // Missing cells are looked for from column 1, but the zero test starts at firstcol, so a nonzero
  // environmental value cannot hide a row whose taxa are all zero.
  for (std::int32_t r = 1; r <= M; ++r) {
    bool allzero = true;
    for (std::int32_t c = 1; c <= lastcol; ++c) {
      if (ismissing(a[r][c])) return QStringLiteral("Row %1 contains missing values - please remove").arg(rownames.value(r - 1));
      if (c >= firstcol && a[r][c] != 0) allzero = false;
    }
    if (allzero) return QStringLiteral("Row %1 has sum zero - please remove").arg(rownames.value(r - 1));
  }
  return {};
}

void cabfacunitrows(TarrayDD& abund, std::int32_t M, std::int32_t N) {
  for (std::int32_t r = 1; r <= M; ++r) {
    double ss = 0;
    for (std::int32_t i = 1; i <= N; ++i) ss += abund[r][i] * abund[r][i];
    // A row 3, 4 has ss 25 and len 5 and becomes 0.6, 0.8; a row of zeros would divide 0 by 0.
    const double len = std::sqrt(ss);
    for (std::int32_t i = 1; i <= N; ++i) abund[r][i] /= len;
  }
}

std::int32_t cabfacretained(const TarrayD& lambda, std::int32_t N) {
  // Relies on the descending order: 5, 0.3, 0.00005 gives 2, because the count stops at the first
  // value below the floor.
  std::int32_t k = 0;
  while (k < N && k < cabfacmaxretained && lambda[k + 1] >= cabfaceigenfloor) ++k;
  return k;
}

QString cabfaceigenstep(Tcabfaceigen& e) {
  const std::int32_t M = e.M, N = e.N;
  TarrayDD C(N + 1, N + 1);
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = p; q <= N; ++q) {
      double s = 0;
      for (std::int32_t r = 1; r <= M; ++r) s += e.abund[r][p] * e.abund[r][q];
      C[p][q] = s;
      C[q][p] = s;
    }
  e.Fpca.setlength(N + 1, N + 1);
  std::int32_t iterations = 0;
  symeigen(C, N, e.lambda, e.Fpca, iterations);
  // On this return eigtotal and eigensretain are not updated, so the caller must test the text
  // before using them.
  if (iterations != 0) return eigenfailuretext();
  sorteigen(e.lambda, e.Fpca, N);
  // The sum takes in all N eigenvalues, not just the retained ones. It is the trace of C, which
  // for unit rows equals M apart from rounding.
  e.eigtotal = 0;
  for (std::int32_t k = 1; k <= N; ++k) e.eigtotal += e.lambda[k];
  e.eigensretain = cabfacretained(e.lambda, N);
  return QString();
}

void cabfacterms(const double* Frow, std::int32_t f, double* terms) {
  // With f = 2 the order is F1*F1, F2*F2, F1*F2, F1, F2: five terms, and cabfacK(2) = 6 with the
  // intercept.
  std::int32_t k = 1;
  for (std::int32_t i = 1; i <= f; ++i) terms[k++] = Frow[i] * Frow[i];
  for (std::int32_t i = 1; i < f; ++i)
    for (std::int32_t j = i + 1; j <= f; ++j) terms[k++] = Frow[i] * Frow[j];
  for (std::int32_t i = 1; i <= f; ++i) terms[k++] = Frow[i];
}

void cabfacrotate(const Tcabfaceigen& e, std::int32_t f, Tcabfacmodel& m) {
  const std::int32_t M = e.M, N = e.N, E = e.eigensretain;
  TarrayDD L(M + 1, E + 1);
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t c = 1; c <= E; ++c) {
      double s = 0;
      for (std::int32_t i = 1; i <= N; ++i) s += e.abund[r][i] * e.Fpca[i][c];
      L[r][c] = s;
    }
  m.factorsn = f;
  m.T.setlength(f + 1, f + 1);
  TarrayD h(M + 1);
  // Only T is taken from this call; the rotated loadings are computed afresh below from abund and
  // USS.
  varimax(f, M, 0, L, m.T, h);
  m.USS.setlength(N + 1, f + 1);
  m.A.setlength(N + 1, f + 1);
  const double rootN = std::sqrt(static_cast<double>(N));
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t c = 1; c <= f; ++c) {
      double s = 0;
      for (std::int32_t k = 1; k <= f; ++k) s += e.Fpca[i][k] * m.T[k][c];
      m.USS[i][c] = s;
      m.A[i][c] = s * rootN;
    }
  m.F.setlength(M + 1, f + 1);
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t c = 1; c <= f; ++c) {
      double s = 0;
      for (std::int32_t i = 1; i <= N; ++i) s += e.abund[r][i] * m.USS[i][c];
      m.F[r][c] = s;
    }
  // Coefficients belong to one rotation, so those of an earlier fit are dropped here.
  m.regressed = false;
  m.b.setlength(0);
  m.Yhatct.setlength(0);
}

double cabfacpredict(const TarrayD& b, const double* Frow, std::int32_t f) {
  const std::int32_t K = cabfacK(f);
  TarrayD terms(K);
  cabfacterms(Frow, f, terms.begin());
  // b[1] is the intercept, so terms[k] pairs with b[k + 1].
  double y = b[1];
  for (std::int32_t k = 1; k < K; ++k) y += b[k + 1] * terms[k];
  return y;
}

double cabfacestimate(const TarrayDD& USS, const TarrayD& b, std::int32_t f, const double* row, std::int32_t N) {
  double ss = 0;
  for (std::int32_t i = 1; i <= N; ++i) ss += row[i] * row[i];
  const double len = std::sqrt(ss);
  TarrayD loadings(f + 1);
  for (std::int32_t c = 1; c <= f; ++c) {
    double v = 0;
    // Scaled like the rows in cabfacunitrows; raw abundances would give loadings on another scale
    // than the one b was fitted on.
    for (std::int32_t i = 1; i <= N; ++i) v += row[i] / len * USS[i][c];
    loadings[c] = v;
  }
  return cabfacpredict(b, loadings.begin(), f);
}

QString cabfacregress(Tcabfacmodel& m, const TarrayD& env, std::int32_t M) {
  const std::int32_t f = m.factorsn, K = cabfacK(f);
  m.regressed = false;
  m.b.setlength(0);
  m.Yhatct.setlength(0);
  // Fewer samples than coefficients, or a rotation of the whole taxon space,
  // make X'X singular in exact arithmetic; rounding would let the inversion
  // pass with meaningless coefficients.
  if (M < K || f >= m.USS.length() - 1) return gaussfailuretext(2);
  // Design rows X[r] = [1, terms of sample r].
  TarrayDD X(M + 1, K + 1);
  for (std::int32_t r = 1; r <= M; ++r) {
    X[r][1] = 1;
    // Passing the address of column 1 as element 0 puts terms[1] into column 2, right after the
    // intercept.
    cabfacterms(&m.F[r][0], f, &X[r][1]);
  }
  TarrayDD XtX(K + 1, K + 1), rhs(K + 1, 2);
  for (std::int32_t p = 1; p <= K; ++p)
    for (std::int32_t q = p; q <= K; ++q) {
      double s = 0;
      for (std::int32_t r = 1; r <= M; ++r) s += X[r][p] * X[r][q];
      XtX[p][q] = s;
      XtX[q][p] = s;
    }
  std::int32_t err = 0;
  gaussinvert(XtX, K, rhs, 1, err);
  if (err != 0) return gaussfailuretext(err);
  // b = (X'X)^-1 X' env
  TarrayD Xty(K + 1);
  for (std::int32_t p = 1; p <= K; ++p) {
    double s = 0;
    for (std::int32_t r = 1; r <= M; ++r) s += X[r][p] * env[r];
    Xty[p] = s;
  }
  m.b.setlength(K + 1);
  // XtX holds its own inverse by now, left there by gaussinvert; rhs is not read again.
  for (std::int32_t k = 1; k <= K; ++k) {
    double s = 0;
    for (std::int32_t q = 1; q <= K; ++q) s += XtX[k][q] * Xty[q];
    m.b[k] = s;
  }
  m.Yhatct.setlength(M + 1);
  for (std::int32_t r = 1; r <= M; ++r) m.Yhatct[r] = cabfacpredict(m.b, &m.F[r][0], f);
  m.regressed = true;
  return QString();
}

std::string cabfaccoefficienttext(double v) {
  if (v == 0) return " 0.00000000000000E+0000";
  // %.14e rounds correctly to 15 significant digits, carry into the exponent
  // included; then the exponent is widened to four digits.
  char buf[40];
  // The sign is set apart by fabs and put back below: -12.5 becomes "-1.25000000000000E+0001".
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  std::string s(buf);
  const auto epos = s.find('e');
  const int exponent = std::atoi(s.c_str() + epos + 1);
  char out[40];
  std::snprintf(out, sizeof out, "%c%sE%c%04d", v < 0 ? '-' : ' ', s.substr(0, epos).c_str(), exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return out;
}

}  // namespace vemra
