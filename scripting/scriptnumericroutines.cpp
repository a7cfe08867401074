// The script routines for statistics and numerical work: descriptive
// statistics of a vector, element-wise functions, matrix algebra, probability
// functions, random deviates, a straight-line fit and two correlations, on
// the shared numerical library.

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/eigen.h>
#include <numerics/interrupt.h>
#include <numerics/lapackcalls.h>
#include <numerics/linefit.h>
#include <numerics/linsolve.h>
#include <numerics/mathfunctions.h>
#include <numerics/numfailures.h>
#include <numerics/random.h>
#include <numerics/rankcorr.h>
#include <numerics/records.h>
#include <numerics/svd.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "scriptarrays.h"
#include "scriptengine.h"
#include "scriptroutines.h"

namespace vemra {

using script::Tarray;
using script::Tkind;
using script::Tresult;
using script::Tscriptargs;
using script::Tvalue;

namespace {

// The working memory of a routine that holds `copies` vectors as long as
// its data argument while it runs.
script::Tworkmemory datawork(const Tvalue& v, int copies) {
  return script::Tworkmemory(copies * vectorbytes(scriptlength(v)));
}

// The statistics below hold at most two vectors as long as their argument
// at a time: the copy that scriptpresentvalues reads with the present values,
// then these with the library's working copy. mean and median have nothing
// to compute without a present element.
Tvalue meanProc(const Tscriptargs& a) {
  const script::Tworkmemory work = datawork(a.variant(0), 2);
  const TarrayD p = scriptpresentvalues(a.variant(0));
  return Tvalue::real(datacount(p) == 0 ? missingvalue : vecmean(p));
}

Tvalue medianProc(const Tscriptargs& a) {
  const script::Tworkmemory work = datawork(a.variant(0), 2);
  const TarrayD p = scriptpresentvalues(a.variant(0));
  return Tvalue::real(datacount(p) == 0 ? missingvalue : vecmedian(p));
}

// Skewness and kurtosis of the present elements only (n their count): a
// missing element would otherwise enter the sums as a value of 2147483647.
Tvalue skewProc(const Tscriptargs& a) {
  const script::Tworkmemory work = datawork(a.variant(0), 2);
  return Tvalue::real(vecskewness(scriptpresentvalues(a.variant(0))));
}

Tvalue kurtosisProc(const Tscriptargs& a) {
  const script::Tworkmemory work = datawork(a.variant(0), 2);
  return Tvalue::real(veckurtosis(scriptpresentvalues(a.variant(0))));
}

// f applied to a number, or element by element to a vector or matrix (a new
// array of the same shape, indices from 1).
Tvalue elementwise(const Tvalue& v, double (*f)(double)) {
  if (v.kind() != Tkind::array) return Tvalue::real(f(script::toreal(v)));
  if (v.asarray().dims == 1) {
    const script::Tworkmemory work = datawork(v, 1);
    TarrayD x = scriptvector(v);
    script::inblocks(datacount(x), [&](std::int64_t from, std::int64_t to) {
      for (std::int64_t i = from + 1; i <= to; ++i) x[i] = f(x[i]);
    });
    return scriptvalue(x, datacount(x));
  }
  const script::Tworkmemory work(matrixbytes(scriptrows(v), scriptcols(v)));
  TarrayDD x = scriptmatrix(v);
  for (std::ptrdiff_t i = 1; i <= rowcount(x); ++i) {
    script::checkrun();
    for (std::ptrdiff_t j = 1; j <= colcount(x); ++j) x[i][j] = f(x[i][j]);
  }
  return scriptvalue(x, rowcount(x), colcount(x));
}

// The matrix algebra takes no value from an argument that is not an array.
const Tvalue& arrayornovalue(const Tvalue& v) {
  if (v.kind() != Tkind::array) script::novalue();
  return v;
}

// The matrix routines below reserve their working memory first (the copies
// of their arguments, the result and the library's working copies), so that
// a routine that would pass the script's memory limit stops the run before it
// allocates, and can be stopped while they compute (Tstopcheck).

// The inverse of the n x n block A[1..n][1..n], n = nrows(A), by Gauss-Jordan
// elimination with full pivoting (gaussinvert, one zero right-hand side).
Tvalue invProc(const Tscriptargs& a) {
  const Tvalue& matrix = arrayornovalue(a.variant(0));
  if (matrix.asarray().dims != 2) script::novalue();
  const std::ptrdiff_t n = scriptrows(matrix);
  if (scriptcols(matrix) < n) script::fail(QStringLiteral("Index out of bounds"));
  const script::Tworkmemory work(matrixbytes(n, scriptcols(matrix)) + 3 * matrixbytes(n, n));
  const script::Tstopcheck stoppable;
  const TarrayDD x = scriptmatrix(matrix);
  TarrayDD inverse(n + 1, n + 1), rhs(n + 1, 2);
  for (std::ptrdiff_t i = 1; i <= n; ++i)
    for (std::ptrdiff_t j = 1; j <= n; ++j) inverse[i][j] = x[i][j];
  std::int32_t err = 0;
  gaussinvert(inverse, static_cast<std::int32_t>(n), rhs, 1, err);
  // The run does not go on with a matrix that is not the result.
  if (err != 0) script::fail(gaussfailuretext(err));
  return scriptvalue(inverse, n, n);
}

// C = A B, C[i][j] = sum over k = 1..ncols(A) of A[i][k] B[k][j], by the
// library's matrix product (BLAS; the sums agree with the textbook loop to
// the last digits).
Tvalue arrmultProc(const Tscriptargs& a) {
  const Tvalue& left = arrayornovalue(a.variant(0));
  const Tvalue& right = arrayornovalue(a.variant(1));
  const std::ptrdiff_t m = scriptrows(left), inner = scriptcols(left), n = scriptcols(right);
  if (scriptrows(right) < inner) script::fail(QStringLiteral("Index out of bounds"));
  const script::Tworkmemory work(matrixbytes(m, inner) + matrixbytes(scriptrows(right), n) + matrixbytes(m, n));
  const script::Tstopcheck stoppable;
  const TarrayDD x = scriptmatrix(left);
  const TarrayDD y = scriptmatrix(right);
  TarrayDD c(m + 1, n + 1);
  matrixproduct(x, y, c, static_cast<std::int32_t>(m), static_cast<std::int32_t>(inner), static_cast<std::int32_t>(n));
  return scriptvalue(c, m, n);
}

// Vectors in columns 1..n and their values in column n + 1, sorted by
// decreasing value (sorteigen).
Tvalue vectorsandvalues(TarrayD& values, TarrayDD& vectors, std::ptrdiff_t n) {
  sorteigen(values, vectors, static_cast<std::int32_t>(n));
  TarrayDD out(n + 1, n + 2);
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    for (std::ptrdiff_t j = 1; j <= n; ++j) out[i][j] = vectors[i][j];
    out[i][n + 1] = values[i];
  }
  return scriptvalue(out, n, n + 1);
}

// A = U W V^T by the Golub-Reinsch decomposition (svd); V and the singular
// values are returned. A matrix with fewer rows than columns is padded with
// zero rows, which leaves W and V as they are.
Tvalue svdProc(const Tscriptargs& a) {
  const Tvalue& matrix = arrayornovalue(a.variant(0));
  const std::ptrdiff_t n = scriptcols(matrix), m = std::max(scriptrows(matrix), n);
  const script::Tworkmemory work(3 * matrixbytes(m, n) + 3 * matrixbytes(n, n));
  const script::Tstopcheck stoppable;
  TarrayDD x = scriptmatrix(matrix);
  x.setlength(m + 1, n + 1);
  TarrayD w(n + 1);
  TarrayDD v(n + 1, n + 1);
  std::int32_t err = 0;
  if (n > 0) svd(x, static_cast<std::int32_t>(m), static_cast<std::int32_t>(n), w, v, err);
  if (err != 0) script::fail(svdfailuretext());
  return vectorsandvalues(w, v, n);
}

// The eigenvectors and eigenvalues of the symmetric n x n block, n = ncols(A),
// by tridiagonal reduction and implicit QL iteration (symeigen).
Tvalue eigProc(const Tscriptargs& a) {
  const Tvalue& matrix = arrayornovalue(a.variant(0));
  const std::ptrdiff_t n = scriptcols(matrix);
  if (scriptrows(matrix) < n) script::fail(QStringLiteral("Matrix must be square"));
  const script::Tworkmemory work(matrixbytes(scriptrows(matrix), n) + 3 * matrixbytes(n, n));
  const script::Tstopcheck stoppable;
  TarrayDD x = scriptmatrix(matrix);
  x.setlength(n + 1, n + 1);
  TarrayD values(n + 1);
  TarrayDD vectors(n + 1, n + 1);
  std::int32_t iterations = 0;
  if (n > 0) symeigen(x, static_cast<std::int32_t>(n), values, vectors, iterations);
  if (iterations != 0) script::fail(eigenfailuretext());
  return vectorsandvalues(values, vectors, n);
}

// Covariances of the columns with pairwise deletion: each column's mean over
// all its present values, the cross products over the rows where both values
// are present, divided by their count - 1; missing below two such rows.
Tvalue covProc(const Tscriptargs& a) {
  const Tvalue& matrix = arrayornovalue(a.variant(0));
  const std::ptrdiff_t m = scriptrows(matrix), n = scriptcols(matrix);
  const script::Tworkmemory work(matrixbytes(m, n) + matrixbytes(n, n));
  const script::Tstopcheck stoppable;
  const TarrayDD x = scriptmatrix(matrix);
  TarrayD means(n + 1);
  for (std::ptrdiff_t j = 1; j <= n; ++j) {
    double sum = 0;
    std::ptrdiff_t k = 0;
    for (std::ptrdiff_t i = 1; i <= m; ++i)
      if (x[i][j] != missingvalue) {
        sum += x[i][j];
        ++k;
      }
    means[j] = k > 0 ? sum / static_cast<double>(k) : missingvalue;
  }
  TarrayDD c(n + 1, n + 1);
  for (std::ptrdiff_t j = 1; j <= n; ++j) {
    checkinterrupt();
    for (std::ptrdiff_t l = j; l <= n; ++l) {
      double sum = 0;
      std::ptrdiff_t k = 0;
      for (std::ptrdiff_t i = 1; i <= m; ++i)
        if (x[i][j] != missingvalue && x[i][l] != missingvalue) {
          sum += (x[i][j] - means[j]) * (x[i][l] - means[l]);
          ++k;
        }
      c[j][l] = c[l][j] = k >= 2 ? sum / static_cast<double>(k - 1) : missingvalue;
    }
  }
  return scriptvalue(c, n, n);
}

Tvalue fresnelProc(const Tscriptargs& a) {
  double s = 0, c = 0;
  fresnel(a.real(0), s, c);
  TarrayD out(3);
  out[1] = s;
  out[2] = c;
  return scriptvalue(out, 2);
}

Tvalue gammaProc(const Tscriptargs& a) {
  const std::int64_t k = std::clamp<std::int64_t>(a.integer(0), INT32_MIN, INT32_MAX);
  return Tvalue::real(randomgamma(static_cast<std::int32_t>(k)));
}

// The standard normal quantile (invnorm2); missing outside 0 <= p < 1.
Tvalue invnormProc(const Tscriptargs& a) {
  const double p = a.real(0);
  double z = missingvalue;
  if (p >= 0 && p < 1) invnorm2(p, z);
  return Tvalue::real(z);
}

// 0.5 erfc(-x / (sd sqrt 2)), at most 1.
Tvalue cumulnormProc(const Tscriptargs& a) {
  return Tvalue::real(std::min(1.0, 0.5 * erfcomp(-a.real(0) / (a.real(1) * std::numbers::sqrt2))));
}

// The chi-square value of upper-tail probability p (getchi2, df first).
Tvalue invchi2Proc(const Tscriptargs& a) {
  std::int32_t err = 0;
  const double x = getchi2(a.real(1), a.real(0), err);
  if (err != 0) script::fail(chi2failuretext());
  return Tvalue::real(x);
}

// Two-tailed p of Student's t: I_x(df/2, 1/2) at x = df/(df + t^2).
Tvalue studentpProc(const Tscriptargs& a) {
  const double t = a.real(0), df = a.real(1);
  return Tvalue::real(incbeta(df / 2, 0.5, df / (df + t * t)));
}

// x and y of the fit and the correlations. While they live, `copies`
// vectors as long as each of them are held as working memory: these copies
// and those the routine makes. No value when either is not an array.
struct Txy {
  Txy(const Tscriptargs& a, int copies)
      : work(copies * (vectorbytes(scriptlength(arrayornovalue(a.variant(0)))) +
                       vectorbytes(scriptlength(arrayornovalue(a.variant(1)))))),
        x(scriptvector(a.variant(0))),
        y(scriptvector(a.variant(1))) {}
  const script::Tworkmemory work;
  const TarrayD x, y;
};

// The least-squares line y = a + b x over the complete pairs 1..nrows(x)
// (linefit): slope, intercept and their standard errors. When the fit fails
// the slope stays 0 and the others are missing.
Tvalue linfitProc(const Tscriptargs& a) {
  const Txy xy(a, 2);  // the per-point errors are as long as x
  const std::ptrdiff_t n = datacount(xy.x);
  if (datacount(xy.y) < n) script::fail(QStringLiteral("The y vector is shorter than the x vector"));
  double ia = missingvalue, b = 0, siga = missingvalue, sigb = missingvalue, chi2 = 0, q = 0;
  bool err = false;
  linefit(xy.x, xy.y, static_cast<std::int32_t>(n), TarrayD(n + 1), 0, ia, b, siga, sigb, chi2, q, false, err);
  TarrayD out(5);
  out[1] = b;
  out[2] = err ? missingvalue : ia;
  out[3] = err ? missingvalue : sigb;
  out[4] = err ? missingvalue : siga;
  return scriptvalue(out, 4);
}

// The complete pairs of two vectors of equal length, in px[1..k], py[1..k];
// false (nothing to report) for unequal lengths or 2 pairs or fewer.
bool completepairs(const Txy& xy, TarrayD& px, TarrayD& py) {
  const TarrayD &x = xy.x, &y = xy.y;
  if (datacount(x) != datacount(y)) return false;
  std::ptrdiff_t k = 0;
  for (std::ptrdiff_t i = 1; i <= datacount(x); ++i) k += x[i] != missingvalue && y[i] != missingvalue;
  if (k <= 2) return false;
  px.setlength(k + 1);
  py.setlength(k + 1);
  k = 0;
  for (std::ptrdiff_t i = 1; i <= datacount(x); ++i)
    if (x[i] != missingvalue && y[i] != missingvalue) {
      ++k;
      px[k] = x[i];
      py[k] = y[i];
    }
  return true;
}

// Pearson's r of the complete pairs (pearsoncorrelation: the same at any
// unit of the data; 0 for a constant vector).
Tvalue pearsonrProc(const Tscriptargs& a) {
  const Txy xy(a, 2);
  TarrayD x, y;
  if (!completepairs(xy, x, y)) return Tvalue::real(missingvalue);
  return Tvalue::real(pearsoncorrelation(x, y, static_cast<std::int32_t>(datacount(x))));
}

// Spearman's rs with tie corrections (spearman) of the complete pairs.
Tvalue spearmanrsProc(const Tscriptargs& a) {
  const Txy xy(a, 3);  // spearman ranks copies of the pairs
  TarrayD x, y;
  if (!completepairs(xy, x, y)) return Tvalue::real(missingvalue);
  double d = 0, zd = 0, pd = 0, rs = 0, prs = 0;
  spearman(x, y, static_cast<std::int32_t>(datacount(x)), d, zd, pd, rs, prs);
  return Tvalue::real(rs);
}

template <double (*F)(double)>
Tvalue elementwiseProc(const Tscriptargs& a) {
  return elementwise(a.variant(0), F);
}

double absolute(double x) { return std::fabs(x); }
double cosine(double x) { return std::cos(x); }
double sine(double x) { return std::sin(x); }
double tangent(double x) { return std::tan(x); }
double squareroot(double x) { return std::sqrt(x); }
double naturallog(double x) { return std::log(x); }
double exponential(double x) { return std::exp(x); }

}  // namespace

void registernumericroutines(script::Tscriptengine& engine) {
  static const Troutinerow table[] = {
      {"mean", 1, Tresult::real, meanProc},
      {"skew", 1, Tresult::real, skewProc},
      {"kurtosis", 1, Tresult::real, kurtosisProc},
      {"median", 1, Tresult::real, medianProc},
      {"arrabs", 1, Tresult::variant, elementwiseProc<absolute>},
      {"arrcos", 1, Tresult::variant, elementwiseProc<cosine>},
      {"arrsin", 1, Tresult::variant, elementwiseProc<sine>},
      {"arrtan", 1, Tresult::variant, elementwiseProc<tangent>},
      {"arrsqrt", 1, Tresult::variant, elementwiseProc<squareroot>},
      {"arrln", 1, Tresult::variant, elementwiseProc<naturallog>},
      {"arrexp", 1, Tresult::variant, elementwiseProc<exponential>},
      {"inv", 1, Tresult::variant, invProc},
      {"arrmult", 2, Tresult::variant, arrmultProc},
      {"svd", 1, Tresult::variant, svdProc},
      {"eig", 1, Tresult::variant, eigProc},
      {"cov", 1, Tresult::variant, covProc},
      {"tan", 1, Tresult::real, [](const Tscriptargs& a) { return Tvalue::real(std::tan(a.real(0))); }},
      {"arctan2", 2, Tresult::real,
       [](const Tscriptargs& a) { return Tvalue::real(std::atan2(a.real(0), a.real(1))); }},
      {"fresnel", 1, Tresult::variant, fresnelProc},
      {"normal", 2, Tresult::real,
       [](const Tscriptargs& a) { return Tvalue::real(a.real(0) + a.real(1) * randomnormal()); }},
      {"gamma", 1, Tresult::real, gammaProc},
      {"invnorm", 1, Tresult::real, invnormProc},
      {"cumulnorm", 2, Tresult::real, cumulnormProc},
      {"invchi2", 2, Tresult::real, invchi2Proc},
      {"linfit", 2, Tresult::variant, linfitProc},
      {"studentp", 2, Tresult::real, studentpProc},
      {"pearsonr", 2, Tresult::real, pearsonrProc},
      {"spearmanrs", 2, Tresult::real, spearmanrsProc},
  };
  registerroutinetable(engine, table);
}

}  // namespace vemra
