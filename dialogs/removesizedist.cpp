#include "removesizedist.h"

#include <algorithm>
#include <cmath>

#include "dialogs/sheetdialog.h"
#include "numerics/descriptive.h"
#include "numerics/eigen.h"
#include "numerics/linefit.h"
#include "numerics/series.h"

namespace vemra {

void covar(TarrayDD& c, const TarrayDD& y, std::int32_t M, std::int32_t N) {
  TarrayD mean(N + 1);
  for (std::int32_t j = 1; j <= N; ++j) {
    for (std::int32_t r = 1; r <= M; ++r) mean[j] += y[r][j];
    mean[j] /= M;
  }
  c.setlength(N + 1, N + 1);
  for (std::int32_t j = 1; j <= N; ++j)
    for (std::int32_t k = j; k <= N; ++k) {
      double s = 0;
      for (std::int32_t r = 1; r <= M; ++r) s += (y[r][j] - mean[j]) * (y[r][k] - mean[k]);
      c[j][k] = c[k][j] = s / (M - 1);
    }
}

namespace {
const QString logrefusal = QStringLiteral("Can not log-transform zero or negative values");

bool allpositive(const TarrayDD& x) {
  for (std::ptrdiff_t i = 1; i < x.length(); ++i)
    for (std::ptrdiff_t j = 1; j < x.cols(); ++j)
      if (!(x[i][j] > 0)) return false;
  return true;
}

Tsizeremoval allometricstandard(const TarrayDD& x, std::int32_t M, std::int32_t N) {
  Tsizeremoval result;
  double standard = 0;
  for (std::int32_t r = 1; r <= M; ++r) standard += x[r][1];
  standard /= M;
  TarrayD u(M + 1), v(M + 1);
  for (std::int32_t r = 1; r <= M; ++r) u[r] = std::log(x[r][1]);
  result.values.setlength(M + 1, N + 1);
  for (std::int32_t c = 1; c <= N; ++c) {
    for (std::int32_t r = 1; r <= M; ++r) v[r] = std::log(x[r][c]);
    double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool err = false;
    linefit(u, v, M, TarrayD(), 0, a, b, siga, sigb, chi2, q, false, err);
    for (std::int32_t r = 1; r <= M; ++r) result.values[r][c] = x[r][c] * std::pow(standard / x[r][1], b);
  }
  return result;
}

// y[1..M][1..N] times the power of two that brings its largest magnitude
// into [0.5, 1); returns that factor. The scaling is exact, so the
// projection of the scaled values, scaled back, is that of the values, and
// the covariances of values near 1E-300 neither underflow to 0 nor those of
// values near 1E100 overflow or leave the eigenanalysis without convergence.
double scaletounit(TarrayDD& y, std::int32_t M, std::int32_t N) {
  double largest = 0;
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t j = 1; j <= N; ++j) largest = std::max(largest, std::fabs(y[r][j]));
  const double scale = unitscalefor(largest);
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t j = 1; j <= N; ++j) y[r][j] *= scale;
  return scale;
}

// Whether no column of y[1..M][1..N] has spread, each read from its values
// within rounding (columnequalwithinrounding): ten values 0.7 leave
// covariances of 1E-33 about their rounded mean, which are no variation.
bool novariation(const TarrayDD& y, std::int32_t M, std::int32_t N) {
  for (std::int32_t j = 1; j <= N; ++j)
    if (!columnequalwithinrounding(y, M, j)) return false;
  return true;
}

Tsizeremoval burnaby(const TarrayDD& x, std::int32_t M, std::int32_t N, bool allometric) {
  Tsizeremoval result;
  TarrayDD y = x;
  if (allometric)
    for (std::int32_t r = 1; r <= M; ++r)
      for (std::int32_t j = 1; j <= N; ++j) y[r][j] = std::log10(y[r][j]);
  const double scale = scaletounit(y, M, N);
  TarrayDD c;
  covar(c, y, M, N);
  if (!isfinitematrix(c, N, N)) {
    result.refusal = nonfiniterefusal();
    return result;
  }
  // Without any variation there is no first principal component: any axis
  // taken for it would write the values back with one column set to 0.
  if (N > 1 && novariation(y, M, N)) {
    result.refusal = QStringLiteral("Total variance is zero");
    return result;
  }
  TarrayD values;
  TarrayDD vectors(N + 1, N + 1);
  std::int32_t iterations = 0;
  // Quiet: the refusal carries symeigen's message, shown once by the window.
  symeigen(c, N, values, vectors, iterations);
  if (iterations != 0) {
    result.refusal = QStringLiteral("Eigenanalysis did not converge");
    return result;
  }
  sorteigen(values, vectors, N);
  double vv = 0;
  for (std::int32_t k = 1; k <= N; ++k) vv += vectors[k][1] * vectors[k][1];
  TarrayDD P(N + 1, N + 1);
  for (std::int32_t k = 1; k <= N; ++k)
    for (std::int32_t j = 1; j <= N; ++j) P[k][j] = (k == j ? 1.0 : 0.0) - vectors[k][1] * vectors[j][1] / vv;
  result.values.setlength(M + 1, N + 1);
  for (std::int32_t r = 1; r <= M; ++r)
    for (std::int32_t j = 1; j <= N; ++j) {
      double s = 0;
      for (std::int32_t k = 1; k <= N; ++k) s += y[r][k] * P[k][j];
      result.values[r][j] = s / scale;
    }
  return result;
}
}  // namespace

Tsizeremoval removesize(const TarrayDD& x, Tsizemethod method) {
  const auto M = static_cast<std::int32_t>(x.length() - 1), N = static_cast<std::int32_t>(x.cols() - 1);
  if (method != Tsizemethod::isometricburnaby && !allpositive(x)) return {{}, logrefusal};
  Tsizeremoval result = method == Tsizemethod::allometricstandard
                            ? allometricstandard(x, M, N)
                            : burnaby(x, M, N, method == Tsizemethod::allometricburnaby);
  if (result.refusal.isEmpty() && !isfinitematrix(result.values, M, N)) result.refusal = nonfiniterefusal();
  return result;
}

}  // namespace vemra
