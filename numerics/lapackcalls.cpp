#include "lapackcalls.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include <cblas.h>
#include <lapack.h>

namespace vemra {

namespace {

std::mutex lapackmutex;
std::atomic<int> threadlimit{0};

// Below this many multiply-adds (of the order m n min(m, n)) a decomposition
// runs on one OpenBLAS thread: thread start-up would cost more than it saves.
constexpr double threadedwork = 3e6;

// The OpenBLAS threads of a decomposition of the given work: the idle cores
// (the caller's own included), at least one, at most the limit.
int threadsfor(double work) {
  if (work < threadedwork) return 1;
  const int cores = std::max(QThread::idealThreadCount(), 1);
  const int limit = threadlimit.load() > 0 ? threadlimit.load() : cores;
  const QThreadPool* pool = QThreadPool::globalInstance();
  const int busy = pool->activeThreadCount() - (pool->contains(QThread::currentThread()) ? 1 : 0);
  return std::clamp(cores - busy, 1, limit);
}

// Holds the lock for one decomposition and sets its thread count.
class Tlapackscope {
 public:
  explicit Tlapackscope(double work) : lock_(lapackmutex) { openblas_set_num_threads(threadsfor(work)); }

 private:
  std::lock_guard<std::mutex> lock_;
};

// The start of the block a[1..][1..]: with the row length as the leading
// dimension, the column-major matrix A^T.
double* firstelement(TarrayDD& a) { return a.data() + a.cols() + 1; }

lapack_int workspace(double query) { return static_cast<lapack_int>(std::max(query, 1.0)); }

// The offset of element (r, c), from 1, of a column-major matrix with ld rows.
std::size_t colmajor(std::int32_t r, std::int32_t c, std::int32_t ld) {
  return static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(ld);
}

}  // namespace

void setlinalgthreadlimit(int threads) { threadlimit = std::max(threads, 0); }

namespace detail {

bool allfinite(const TarrayDD& a, std::int32_t m, std::int32_t n) {
  for (std::int32_t i = 1; i <= m; ++i) {
    const double* row = a[i].data();
    for (std::int32_t j = 1; j <= n; ++j)
      if (!std::isfinite(row[j])) return false;
  }
  return true;
}

// LAPACK decomposes B = A^T (n x m, column-major) = U_B S V_B^T, so that
// A = V_B S U_B^T: U of A is V_B, read from V_B^T (column-major) as a
// row-major matrix, and V of A is U_B, transposed into v.
bool lapacksvd(TarrayDD& a, std::int32_t m, std::int32_t n, TarrayD& w, TarrayDD& v) {
  const std::int32_t q = std::min(m, n);
  const lapack_int M = n, N = m, lda = static_cast<lapack_int>(a.cols()), ldu = n;
  std::vector<double> s(static_cast<std::size_t>(q)), ub(static_cast<std::size_t>(n) * n);
  std::vector<lapack_int> iwork(8 * static_cast<std::size_t>(q));
  // With more rows than columns V_B^T overwrites the first n rows of B (jobz
  // "O"), which is U of A in place; otherwise V_B (m x m) comes apart (jobz "A").
  const char jobz = m > n ? 'O' : 'A';
  const lapack_int ldvt = m > n ? 1 : m;
  std::vector<double> vt(m > n ? 1 : static_cast<std::size_t>(m) * m);
  lapack_int info = 0, lwork = -1;
  double query = 0.0;
  Tlapackscope scope(static_cast<double>(m) * n * q);
  LAPACK_dgesdd(&jobz, &M, &N, firstelement(a), &lda, s.data(), ub.data(), &ldu, vt.data(), &ldvt, &query, &lwork,
                iwork.data(), &info);
  if (info != 0) return false;
  lwork = workspace(query);
  std::vector<double> work(static_cast<std::size_t>(lwork));
  LAPACK_dgesdd(&jobz, &M, &N, firstelement(a), &lda, s.data(), ub.data(), &ldu, vt.data(), &ldvt, work.data(),
                &lwork, iwork.data(), &info);
  if (info != 0) return false;
  if (m <= n)
    for (std::int32_t i = 1; i <= m; ++i) {
      double* row = a[i].data();
      for (std::int32_t k = 1; k <= m; ++k) row[k] = vt[colmajor(k, i, m)];
      std::fill(row + m + 1, row + n + 1, 0.0);
    }
  for (std::int32_t j = 1; j <= n; ++j) {
    double* row = v[j].data();
    for (std::int32_t k = 1; k <= n; ++k) row[k] = ub[colmajor(j, k, n)];
  }
  for (std::int32_t k = 1; k <= n; ++k) w[k] = k <= q ? s[static_cast<std::size_t>(k - 1)] : 0.0;
  return true;
}

// The lower part of the row-major a is the upper part of the column-major
// matrix ("U"); eigenvector j, column j of the column-major result, is row j.
bool lapacksymeigen(TarrayDD& a, std::int32_t n, TarrayD& values) {
  const char jobz = 'V', uplo = 'U';
  const lapack_int N = n, lda = static_cast<lapack_int>(a.cols());
  std::vector<double> w(static_cast<std::size_t>(n));
  lapack_int info = 0, lwork = -1, liwork = -1, iquery = 0;
  double query = 0.0;
  Tlapackscope scope(static_cast<double>(n) * n * n);
  LAPACK_dsyevd(&jobz, &uplo, &N, firstelement(a), &lda, w.data(), &query, &lwork, &iquery, &liwork, &info);
  if (info != 0) return false;
  lwork = workspace(query);
  liwork = std::max<lapack_int>(iquery, 1);
  std::vector<double> work(static_cast<std::size_t>(lwork));
  std::vector<lapack_int> iwork(static_cast<std::size_t>(liwork));
  LAPACK_dsyevd(&jobz, &uplo, &N, firstelement(a), &lda, w.data(), work.data(), &lwork, iwork.data(), &liwork,
                &info);
  if (info != 0) return false;
  for (std::int32_t j = 1; j <= n; ++j) values[j] = w[static_cast<std::size_t>(j - 1)];
  return true;
}

// The factors are of B = A^T (a copied row by row is B column by column):
// A x = b is B^T x = b, and B^-1 = (A^-1)^T read row by row is A^-1.
bool lapackinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, double minpivot) {
  const lapack_int N = n, M = m;
  const auto at = [n](std::int32_t i, std::int32_t j) { return colmajor(j, i, n); };
  std::vector<double> lu(static_cast<std::size_t>(n) * n);
  for (std::int32_t i = 1; i <= n; ++i) std::copy_n(a[i].data() + 1, n, lu.data() + at(i, 1));
  std::vector<lapack_int> ipiv(static_cast<std::size_t>(n));
  lapack_int info = 0;
  Tlapackscope scope(static_cast<double>(n) * n * n);
  LAPACK_dgetrf(&N, &N, lu.data(), &N, ipiv.data(), &info);
  if (info < 0) return false;
  for (std::int32_t k = 1; k <= n; ++k)
    if (!(std::fabs(lu[at(k, k)]) >= minpivot)) return false;
  // The right-hand sides column by column.
  std::vector<double> x(static_cast<std::size_t>(n) * m);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) x[colmajor(i, j, n)] = b[i][j];
  const char trans = 'T';
  if (m > 0) LAPACK_dgetrs(&trans, &N, &M, lu.data(), &N, ipiv.data(), x.data(), &N, &info);
  if (info != 0) return false;
  lapack_int lwork = -1;
  double query = 0.0;
  LAPACK_dgetri(&N, lu.data(), &N, ipiv.data(), &query, &lwork, &info);
  lwork = workspace(query);
  std::vector<double> work(static_cast<std::size_t>(lwork));
  LAPACK_dgetri(&N, lu.data(), &N, ipiv.data(), work.data(), &lwork, &info);
  if (info != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::copy_n(lu.data() + at(i, 1), n, a[i].data() + 1);
    for (std::int32_t j = 1; j <= m; ++j) b[i][j] = x[colmajor(i, j, n)];
  }
  return true;
}

}  // namespace detail
}  // namespace vemra
