#include "principalcoordinates.h"

#include <cmath>

#include "eigen.h"
#include "report.h"

namespace vemra {

void gowercentre(TarrayDD& A, std::int32_t n) {
  TarrayD r(n + 1), c(n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      r[i] += A[i][j];
      c[j] += A[i][j];
    }
  double g = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    r[i] /= n;
    c[i] /= n;
    g += r[i];
  }
  g /= n;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) A[i][j] = A[i][j] + g - r[i] - c[j];
}

namespace {

bool allequal(const TarrayDD& A, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (A[i][j] != A[1][1]) return false;
  return true;
}

}  // namespace

void principalaxes(TarrayDD& A, std::int32_t n, TarrayD& values, TarrayDD& vectors, bool ui, bool quiet,
                   std::int32_t jacobilimit) {
  values = TarrayD(n + 1);
  vectors = TarrayDD(n + 1, n + 1);
  if (allequal(A, n)) {
    if (!quiet) showerror(QStringLiteral("Degenerate input matrix for eigenanalysis - aborting"));
    return;
  }
  std::int32_t count = 0;
  bool jacobi = n <= jacobilimit;
  if (!jacobi) {
    TarrayDD copy = A;
    symeigen(copy, n, values, vectors, count, true);
    jacobi = count == 100000;
  }
  if (jacobi) jacobieigen(A, n, values, vectors, count, ui);
  sorteigen(values, vectors, n);
}

TarrayDD centreddistances(const TarrayDD& d, std::int32_t n, double c) {
  TarrayDD A(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) A[i][j] = -0.5 * (c == 2.0 ? d[i][j] * d[i][j] : std::pow(d[i][j], c));
  gowercentre(A, n);
  return A;
}

}  // namespace vemra
