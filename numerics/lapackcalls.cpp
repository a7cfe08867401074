#include "lapackcalls.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>

#include <cblas.h>
#include <lapack.h>

namespace vemra {

namespace {

std::shared_mutex lapackmutex;
std::atomic<int> forcedthreads{0};

// Below this many multiply-adds (of the order m n min(m, n)) a decomposition
// runs on one OpenBLAS thread: starting and synchronising threads would cost
// more than they save.
constexpr double threadedwork = 8e6;

// The OpenBLAS threads of a decomposition of the given work: the cores that
// neither the global thread pool (the caller's own thread aside) nor other
// programs (the one-minute load average) keep busy, at least one. OpenBLAS's
// threads wait for each other at every step, so on a busy machine more
// threads than idle cores run far slower than one.
int threadsfor(double work) {
  if (forcedthreads.load() > 0) return forcedthreads.load();
  if (work < threadedwork) return 1;
  const int cores = std::max(QThread::idealThreadCount(), 1);
  const QThreadPool* pool = QThreadPool::globalInstance();
  const int ours = pool->activeThreadCount() - (pool->contains(QThread::currentThread()) ? 1 : 0);
  double load = 0.0;
  const int others = getloadavg(&load, 1) == 1 ? static_cast<int>(std::lround(load)) - 1 : 0;
  return std::clamp(cores - std::max(ours, others), 1, cores);
}

// One decomposition. OpenBLAS runs on one thread between decompositions, so
// single-threaded ones (the many small ones of parallel replicate loops) run
// side by side; a multi-threaded one runs alone, with the thread count raised
// for its duration.
class Tlapackscope {
 public:
  explicit Tlapackscope(double work) {
    static const bool onethread = (openblas_set_num_threads(1), true);
    (void)onethread;
    threads_ = threadsfor(work);
    if (threads_ > 1) {
      alone_ = std::unique_lock(lapackmutex);
      openblas_set_num_threads(threads_);
    } else {
      shared_ = std::shared_lock(lapackmutex);
    }
  }
  ~Tlapackscope() {
    if (threads_ > 1) openblas_set_num_threads(1);
  }
  int threads() const { return threads_; }

 private:
  int threads_;
  std::unique_lock<std::shared_mutex> alone_;
  std::shared_lock<std::shared_mutex> shared_;
};

// Scratch space of at least one element (large blocks in huge pages).
template <class T>
Tbuffer<T> scratch(std::size_t n) {
  return Tbuffer<T>(std::max<std::size_t>(n, 1));
}

// The start of the block a[1..][1..]: with the row length as the leading
// dimension, the column-major matrix A^T.
double* firstelement(TarrayDD& a) { return a.data() + a.cols() + 1; }

lapack_int workspace(double query) { return static_cast<lapack_int>(std::max(query, 1.0)); }

// Tiles of this many rows and columns keep both sides of a transposing copy
// in the caches.
constexpr std::int32_t copytile = 32;

// b[(i - 1) + (j - 1) m] := a[i][j], i = 1..m, j = 1..n: the block column by
// column.
void tocolumns(const TarrayDD& a, std::int32_t m, std::int32_t n, double* b) {
  for (std::int32_t i0 = 1; i0 <= m; i0 += copytile)
    for (std::int32_t j0 = 1; j0 <= n; j0 += copytile)
      for (std::int32_t i = i0; i < std::min(i0 + copytile, m + 1); ++i) {
        const double* row = a[i].data();
        for (std::int32_t j = j0; j < std::min(j0 + copytile, n + 1); ++j)
          b[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * m] = row[j];
      }
}

// The reverse: a[i][j] := b[(i - 1) + (j - 1) m].
void fromcolumns(const double* b, std::int32_t m, std::int32_t n, TarrayDD& a) {
  for (std::int32_t i0 = 1; i0 <= m; i0 += copytile)
    for (std::int32_t j0 = 1; j0 <= n; j0 += copytile)
      for (std::int32_t i = i0; i < std::min(i0 + copytile, m + 1); ++i) {
        double* row = a[i].data();
        for (std::int32_t j = j0; j < std::min(j0 + copytile, n + 1); ++j)
          row[j] = b[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * m];
      }
}

// The offset of element (r, c), from 1, of a column-major matrix with ld rows.
std::size_t colmajor(std::int32_t r, std::int32_t c, std::int32_t ld) {
  return static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(ld);
}

}  // namespace

void setlinalgthreads(int threads) { forcedthreads = std::max(threads, 0); }

void matrixproduct(const TarrayDD& a, const TarrayDD& b, TarrayDD& c, std::int32_t m, std::int32_t k,
                   std::int32_t n) {
  if (m < 1 || n < 1) return;
  if (k < 1) {
    for (std::int32_t i = 1; i <= m; ++i) std::fill_n(c[i].data() + 1, n, 0.0);
    return;
  }
  const Tlapackscope scope(static_cast<double>(m) * k * n);
  cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, 1.0, a.data() + a.cols() + 1,
              static_cast<blasint>(a.cols()), b.data() + b.cols() + 1, static_cast<blasint>(b.cols()), 0.0,
              c.data() + c.cols() + 1, static_cast<blasint>(c.cols()));
}

namespace detail {

bool allfinite(const TarrayDD& a, std::int32_t m, std::int32_t n) {
  for (std::int32_t i = 1; i <= m; ++i) {
    const double* row = a[i].data();
    for (std::int32_t j = 1; j <= n; ++j)
      if (!std::isfinite(row[j])) return false;
  }
  return true;
}

// A with at least as many rows as columns is copied column by column and
// decomposed as it stands (LAPACK's path for tall matrices, QR first, is the
// faster one); jobz "S" gives U (m x n) and V^T (n x n). A with fewer rows
// is decomposed as B = A^T (n x m, column-major: the row-major a itself) =
// U_B S V_B^T with jobz "A", so that A = V_B S U_B^T: V of A is U_B (n x n)
// and U of A is V_B (m x m), read from V_B^T.
bool lapacksvd(TarrayDD& a, std::int32_t m, std::int32_t n, TarrayD& w, TarrayDD& v) {
  const std::int32_t q = std::min(m, n);
  const bool tall = m >= n;
  const char jobz = tall ? 'S' : 'A';
  const lapack_int M = tall ? m : n, N = tall ? n : m;
  const lapack_int lda = tall ? m : static_cast<lapack_int>(a.cols()), ldu = M, ldvt = N;
  auto columns = scratch<double>(tall ? static_cast<std::size_t>(m) * n : 1);
  double* first = tall ? columns.get() : firstelement(a);
  if (tall) tocolumns(a, m, n, first);
  auto s = scratch<double>(q), u = scratch<double>(static_cast<std::size_t>(M) * (tall ? N : M));
  auto vt = scratch<double>(static_cast<std::size_t>(N) * N);
  auto iwork = scratch<lapack_int>(8 * static_cast<std::size_t>(q));
  lapack_int info = 0, lwork = -1;
  double query = 0.0;
  Tlapackscope scope(static_cast<double>(m) * n * q);
  LAPACK_dgesdd(&jobz, &M, &N, first, &lda, s.get(), u.get(), &ldu, vt.get(), &ldvt, &query, &lwork, iwork.get(),
                &info);
  if (info != 0) return false;
  lwork = workspace(query);
  auto work = scratch<double>(lwork);
  LAPACK_dgesdd(&jobz, &M, &N, first, &lda, s.get(), u.get(), &ldu, vt.get(), &ldvt, work.get(), &lwork,
                iwork.get(), &info);
  if (info != 0) return false;
  if (tall) {
    fromcolumns(u.get(), m, n, a);
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t k = 1; k <= n; ++k) v[j][k] = vt.get()[colmajor(k, j, n)];
  } else {
    for (std::int32_t i = 1; i <= m; ++i) {
      double* row = a[i].data();
      for (std::int32_t k = 1; k <= m; ++k) row[k] = vt.get()[colmajor(k, i, m)];
      std::fill(row + m + 1, row + n + 1, 0.0);
    }
    fromcolumns(u.get(), n, n, v);
  }
  for (std::int32_t k = 1; k <= n; ++k) w[k] = k <= q ? s.get()[k - 1] : 0.0;
  return true;
}

// The lower part of the row-major a is the upper part of the column-major
// matrix ("U"); eigenvector j, column j of the column-major result, is row j.
bool lapacksymeigen(TarrayDD& a, std::int32_t n, TarrayD& values) {
  const char jobz = 'V', uplo = 'U';
  const lapack_int N = n, lda = static_cast<lapack_int>(a.cols());
  auto w = scratch<double>(n);
  lapack_int info = 0, lwork = -1, liwork = -1, iquery = 0;
  double query = 0.0;
  Tlapackscope scope(static_cast<double>(n) * n * n);
  LAPACK_dsyevd(&jobz, &uplo, &N, firstelement(a), &lda, w.get(), &query, &lwork, &iquery, &liwork, &info);
  if (info != 0) return false;
  lwork = workspace(query);
  liwork = std::max<lapack_int>(iquery, 1);
  auto work = scratch<double>(lwork);
  auto iwork = scratch<lapack_int>(liwork);
  LAPACK_dsyevd(&jobz, &uplo, &N, firstelement(a), &lda, w.get(), work.get(), &lwork, iwork.get(), &liwork, &info);
  if (info != 0) return false;
  for (std::int32_t j = 1; j <= n; ++j) values[j] = w.get()[j - 1];
  return true;
}

// The factors are of B = A^T (a copied row by row is B column by column):
// A x = b is B^T x = b, and B^-1 = (A^-1)^T read row by row is A^-1. On one
// thread dgetri inverts the factors fastest; on several, solving A X = I
// along with the right-hand sides shares out better.
bool lapackinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, double minpivot) {
  const lapack_int N = n;
  const auto at = [n](std::int32_t i, std::int32_t j) { return colmajor(j, i, n); };
  auto lu = scratch<double>(static_cast<std::size_t>(n) * n);
  for (std::int32_t i = 1; i <= n; ++i) std::copy_n(a[i].data() + 1, n, lu.get() + at(i, 1));
  auto ipiv = scratch<lapack_int>(n);
  lapack_int info = 0;
  const Tlapackscope scope(static_cast<double>(n) * n * n);
  LAPACK_dgetrf(&N, &N, lu.get(), &N, ipiv.get(), &info);
  if (info < 0) return false;
  for (std::int32_t k = 1; k <= n; ++k)
    if (!(std::fabs(lu.get()[at(k, k)]) >= minpivot)) return false;
  const bool solveidentity = scope.threads() > 1;
  // The right-hand sides column by column, then the identity's if solved for.
  const std::int32_t columns = m + (solveidentity ? n : 0);
  auto x = scratch<double>(static_cast<std::size_t>(n) * columns);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) x.get()[colmajor(i, j, n)] = b[i][j];
  if (solveidentity)
    for (std::int32_t k = 1; k <= n; ++k) x.get()[colmajor(k, m + k, n)] = 1.0;
  const char trans = 'T';
  const lapack_int M = columns;
  if (M > 0) LAPACK_dgetrs(&trans, &N, &M, lu.get(), &N, ipiv.get(), x.get(), &N, &info);
  if (info != 0) return false;
  if (solveidentity) {
    fromcolumns(x.get() + colmajor(1, m + 1, n), n, n, a);
  } else {
    lapack_int lwork = -1;
    double query = 0.0;
    LAPACK_dgetri(&N, lu.get(), &N, ipiv.get(), &query, &lwork, &info);
    lwork = workspace(query);
    auto work = scratch<double>(lwork);
    LAPACK_dgetri(&N, lu.get(), &N, ipiv.get(), work.get(), &lwork, &info);
    if (info != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) std::copy_n(lu.get() + at(i, 1), n, a[i].data() + 1);
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) b[i][j] = x.get()[colmajor(i, j, n)];
  return true;
}

}  // namespace detail
}  // namespace vemra
