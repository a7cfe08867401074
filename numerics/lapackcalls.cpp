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

#include "interrupt.h"
#include "runpool.h"

// The panel steps and the unblocked rests of LAPACK's bidiagonal (dgebrd) and
// tridiagonal (dsytrd) reductions, which lapack.h does not declare (a text
// argument is followed by its length).
extern "C" {
void dlabrd_(const lapack_int* m, const lapack_int* n, const lapack_int* nb, double* a, const lapack_int* lda,
             double* d, double* e, double* tauq, double* taup, double* x, const lapack_int* ldx, double* y,
             const lapack_int* ldy);
void dgebd2_(const lapack_int* m, const lapack_int* n, double* a, const lapack_int* lda, double* d, double* e,
             double* tauq, double* taup, double* work, lapack_int* info);
void dlatrd_(const char* uplo, const lapack_int* n, const lapack_int* nb, double* a, const lapack_int* lda, double* e,
             double* tau, double* w, const lapack_int* ldw, std::size_t uplolength);
void dsytd2_(const char* uplo, const lapack_int* n, double* a, const lapack_int* lda, double* d, double* e,
             double* tau, lapack_int* info, std::size_t uplolength);
}

namespace vemra {

namespace {

std::shared_mutex lapackmutex;
std::atomic<int> forcedthreads{0};

// Below this many multiply-adds (of the order m n min(m, n)) a decomposition
// runs on one OpenBLAS thread: starting and synchronising threads would cost
// more than they save.
constexpr double threadedwork = 8e6;

// The OpenBLAS threads of a decomposition of the given work: the cores that
// neither the run pool (the caller's own thread aside) nor other programs
// (the one-minute load average) keep busy, at least one. OpenBLAS's threads
// wait for each other at every step, so on a busy machine more threads than
// idle cores run far slower than one.
int threadsfor(double work) {
  if (forcedthreads.load() > 0) return forcedthreads.load();
  if (work < threadedwork) return 1;
  const int cores = std::max(QThread::idealThreadCount(), 1);
  const QThreadPool& pool = runpool();
  const int ours = pool.activeThreadCount() - (pool.contains(QThread::currentThread()) ? 1 : 0);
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

// With a check installed (interrupt.h) the work goes in pieces of about this
// many multiply-adds, a small fraction of a second on one core...
constexpr double piecework = 4e8;
// ...and products and transformations in slabs of at least this many columns
// (or rows): narrower slabs run slower, and a transformation builds its block
// reflectors anew for each slab.
constexpr lapack_int minslab = 256;

// One piece of work: the caller's check, then the call on the OpenBLAS
// threads that its size earns.
template <class F>
void piece(double work, F&& call) {
  checkinterrupt();
  const Tlapackscope scope(work);
  call();
}

// The width of a slab of `count` columns (or rows) that cost `work`
// multiply-adds each: all of them in one slab when no check is installed.
lapack_int slabwidth(lapack_int count, double work) {
  const lapack_int all = std::max<lapack_int>(count, 1);
  if (!interruptible()) return all;
  const double fits = std::max(piecework / std::max(work, 1.0), static_cast<double>(minslab));
  return static_cast<lapack_int>(std::min(fits, static_cast<double>(all)));
}

// c (m x n) := alpha a op(b) + beta c, column-major, with a m x k and op(b)
// k x n: b itself, or b^T of a b of n x k. One piece per slab of columns of c.
void productinslabs(CBLAS_TRANSPOSE opb, lapack_int m, lapack_int n, lapack_int k, double alpha, const double* a,
                    lapack_int lda, const double* b, lapack_int ldb, double beta, double* c, lapack_int ldc) {
  const lapack_int width = slabwidth(n, static_cast<double>(m) * k);
  for (lapack_int j = 0; j < n; j += width) {
    const lapack_int w = std::min(width, n - j);
    const double* bj = opb == CblasNoTrans ? b + static_cast<std::size_t>(j) * ldb : b + j;
    piece(static_cast<double>(m) * k * w, [&] {
      cblas_dgemm(CblasColMajor, CblasNoTrans, opb, m, w, k, alpha, a, lda, bj, ldb, beta,
                  c + static_cast<std::size_t>(j) * ldc, ldc);
    });
  }
}

// Columns of a panel of the LU decomposition in pieces.
constexpr lapack_int lupanel = 128;

// lu (n x n, column-major) := its LU factors with partial pivoting and ipiv
// the row exchanges, as dgetrf. With a check installed, panel by panel as
// LAPACK's blocked algorithm goes: a panel factored, its row exchanges
// applied to the columns on either side, the block row to its right solved
// and the trailing matrix updated; else in one call. False when LAPACK
// refuses the arguments.
bool factorlu(double* lu, lapack_int n, lapack_int* ipiv) {
  const lapack_int width = interruptible() ? lupanel : n;
  for (lapack_int j = 0; j < n; j += width) {
    const lapack_int jb = std::min(width, n - j), rows = n - j, right = n - j - jb;
    double* panel = lu + colmajor(j + 1, j + 1, n);
    lapack_int info = 0;
    piece(static_cast<double>(rows) * jb * jb, [&] { LAPACK_dgetrf(&rows, &jb, panel, &n, ipiv + j, &info); });
    if (info < 0) return false;
    for (lapack_int k = j; k < j + jb; ++k) ipiv[k] += j;
    const lapack_int first = j + 1, last = j + jb, step = 1;
    if (j > 0) LAPACK_dlaswp(&j, lu, &n, &first, &last, ipiv, &step);
    if (right == 0) continue;
    double* rightcolumns = lu + colmajor(1, j + jb + 1, n);
    LAPACK_dlaswp(&right, rightcolumns, &n, &first, &last, ipiv, &step);
    piece(static_cast<double>(jb) * jb * right, [&] {
      cblas_dtrsm(CblasColMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, jb, right, 1.0, panel, n,
                  rightcolumns + j, n);
    });
    productinslabs(CblasNoTrans, rows - jb, right, jb, -1.0, panel + jb, n, rightcolumns + j, n, 1.0,
                   rightcolumns + j + jb, n);
  }
  return true;
}

// Columns of a panel of the bidiagonal reduction, and the order below which
// it is reduced without panels (dgebrd's block size and crossover).
constexpr lapack_int bidiagonalpanel = 32, bidiagonalunblocked = 128;

// The bidiagonal reduction of dgebrd for m >= n in pieces: a (m x n,
// column-major) := Q B P^T with the bidiagonal B in d and e and the reflectors
// of Q and P in a, tauq and taup. Each panel is reduced by dlabrd and the
// trailing matrix updated by two products; the last columns unblocked.
void bidiagonalize(lapack_int m, lapack_int n, double* a, lapack_int lda, double* d, double* e, double* tauq,
                   double* taup) {
  const lapack_int nb = bidiagonalpanel;
  auto x = scratch<double>(static_cast<std::size_t>(m) * nb), y = scratch<double>(static_cast<std::size_t>(n) * nb);
  lapack_int i = 0;
  for (; i < n - bidiagonalunblocked; i += nb) {
    const lapack_int rows = m - i, cols = n - i;
    double* corner = a + colmajor(i + 1, i + 1, lda);
    piece(4.0 * nb * rows * cols, [&] {
      dlabrd_(&rows, &cols, &nb, corner, &lda, d + i, e + i, tauq + i, taup + i, x.get(), &m, y.get(), &n);
    });
    // A22 := A22 - V Y^T - X U^T
    double* trailing = a + colmajor(i + nb + 1, i + nb + 1, lda);
    productinslabs(CblasTrans, rows - nb, cols - nb, nb, -1.0, corner + nb, lda, y.get() + nb, n, 1.0, trailing, lda);
    productinslabs(CblasNoTrans, rows - nb, cols - nb, nb, -1.0, x.get() + nb, m,
                   corner + static_cast<std::size_t>(nb) * lda, lda, 1.0, trailing, lda);
    for (lapack_int j = i; j < i + nb; ++j) {
      a[colmajor(j + 1, j + 1, lda)] = d[j];
      a[colmajor(j + 1, j + 2, lda)] = e[j];
    }
  }
  const lapack_int rows = m - i, cols = n - i;
  lapack_int info = 0;
  piece(4.0 * rows * cols * cols, [&] {
    auto work = scratch<double>(static_cast<std::size_t>(std::max(rows, cols)));
    dgebd2_(&rows, &cols, a + colmajor(i + 1, i + 1, lda), &lda, d + i, e + i, tauq + i, taup + i, work.get(), &info);
  });
}

// Runs an orthogonal transformation (dormbr, dormtr) over `count` columns,
// or rows, of a matrix that cost `work` multiply-adds each, in slabs:
// call(first, width, space, lwork, info) transforms the slab that starts
// at `first` (lwork -1: the workspace query). False when LAPACK fails.
template <class F>
bool transforminslabs(lapack_int count, double work, F call) {
  const lapack_int width = slabwidth(count, work);
  lapack_int info = 0;
  for (lapack_int j = 0; j < count && info == 0; j += width) {
    const lapack_int w = std::min(width, count - j);
    piece(work * w, [&] {
      lapack_int lwork = -1;
      double query = 0.0;
      call(j, w, &query, lwork, info);
      lwork = workspace(query);
      auto space = scratch<double>(lwork);
      call(j, w, space.get(), lwork, info);
    });
  }
  return info == 0;
}

// a (m x n) := a cto / cfrom, without overflow or underflow (dlascl).
void rescale(lapack_int m, lapack_int n, double* a, lapack_int lda, double cfrom, double cto) {
  const char general = 'G';
  const lapack_int none = 0;
  lapack_int info = 0;
  LAPACK_dlascl(&general, &none, &none, &cfrom, &cto, &m, &n, a, &lda, &info);
}

// The decomposition of dgesdd for m >= n (its path without a QR
// decomposition first) in pieces: the matrix scaled into the safe range,
// reduced to bidiagonal form, the bidiagonal decomposed by divide and conquer
// (dbdsdc: the one piece that grows with n^3 and cannot be cut), and its
// singular vectors turned into those of the matrix. a (m x n) is destroyed;
// s[0..n) the singular values, descending; u (m x ucols, ucols n or m) the left
// singular vectors, vt (n x n) V^T, as dgesdd gives them with jobz 'S' or 'A'.
bool svdinpieces(lapack_int m, lapack_int n, double* a, lapack_int lda, double* s, double* u, lapack_int ucols,
                 double* vt) {
  const char safeminimum = 'S', precision = 'P', largest = 'M';
  const double small = std::sqrt(LAPACK_dlamch(&safeminimum)) / LAPACK_dlamch(&precision), big = 1.0 / small;
  const double norm = LAPACK_dlange(&largest, &m, &n, a, &lda, nullptr);
  const double scaledto = norm > 0.0 && norm < small ? small : norm > big ? big : 0.0;
  if (scaledto > 0.0) rescale(m, n, a, lda, norm, scaledto);
  auto e = scratch<double>(n), tauq = scratch<double>(n), taup = scratch<double>(n);
  bidiagonalize(m, n, a, lda, s, e.get(), tauq.get(), taup.get());
  std::fill_n(u, static_cast<std::size_t>(m) * ucols, 0.0);
  for (lapack_int k = n; k < ucols; ++k) u[colmajor(k + 1, k + 1, m)] = 1.0;
  lapack_int info = 0;
  piece(static_cast<double>(n) * n * n, [&] {
    auto work = scratch<double>(3 * static_cast<std::size_t>(n) * n + 4 * static_cast<std::size_t>(n));
    auto iwork = scratch<lapack_int>(8 * static_cast<std::size_t>(n));
    const char upper = 'U', vectors = 'I';
    LAPACK_dbdsdc(&upper, &vectors, &n, s, e.get(), u, &m, vt, &n, nullptr, nullptr, work.get(), iwork.get(), &info);
  });
  if (info != 0) return false;
  // U := Q U column by column, V^T := V^T P^T row by row.
  const char q = 'Q', p = 'P', left = 'L', right = 'R', notransposed = 'N', transposed = 'T';
  const bool turned =
      transforminslabs(ucols, 2.0 * m * n,
                       [&](lapack_int j, lapack_int w, double* space, const lapack_int& lwork, lapack_int& status) {
                         LAPACK_dormbr(&q, &left, &notransposed, &m, &w, &n, a, &lda, tauq.get(),
                                       u + static_cast<std::size_t>(j) * m, &m, space, &lwork, &status);
                       }) &&
      transforminslabs(n, 2.0 * n * n,
                       [&](lapack_int j, lapack_int w, double* space, const lapack_int& lwork, lapack_int& status) {
                         LAPACK_dormbr(&p, &right, &transposed, &w, &n, &n, a, &lda, taup.get(), vt + j, &n, space,
                                       &lwork, &status);
                       });
  if (!turned) return false;
  if (scaledto > 0.0) rescale(n, 1, s, n, scaledto, norm);
  return true;
}

// The same by dgesdd in one call, on the threads its size earns.
bool svdinonecall(char jobz, lapack_int m, lapack_int n, double* a, lapack_int lda, double* s, double* u,
                  lapack_int ldu, double* vt) {
  auto iwork = scratch<lapack_int>(8 * static_cast<std::size_t>(n));
  lapack_int info = 0, lwork = -1;
  double query = 0.0;
  const Tlapackscope scope(static_cast<double>(m) * n * n);
  LAPACK_dgesdd(&jobz, &m, &n, a, &lda, s, u, &ldu, vt, &n, &query, &lwork, iwork.get(), &info);
  if (info != 0) return false;
  lwork = workspace(query);
  auto work = scratch<double>(lwork);
  LAPACK_dgesdd(&jobz, &m, &n, a, &lda, s, u, &ldu, vt, &n, work.get(), &lwork, iwork.get(), &info);
  return info == 0;
}

// Columns of a panel of the tridiagonal reduction, and the order up to which
// it is reduced without panels (dsytrd's block size and crossover).
constexpr lapack_int tridiagonalpanel = 32, tridiagonalunblocked = 32;

// The tridiagonal reduction of dsytrd for the upper triangle in pieces: a (n
// x n, column-major) := Q T Q^T with T in d and e and the reflectors of Q in
// a and tau. Panels of the last columns first, each reduced by dlatrd and the
// leading matrix updated by a rank-2k product; the first columns unblocked.
void tridiagonalize(lapack_int n, double* a, lapack_int lda, double* d, double* e, double* tau) {
  const lapack_int nb = tridiagonalpanel;
  const char upper = 'U';
  lapack_int first = n;  // columns 1..first are reduced unblocked
  if (n > tridiagonalunblocked) {
    first = n - ((n - tridiagonalunblocked + nb - 1) / nb) * nb;
    auto w = scratch<double>(static_cast<std::size_t>(n) * nb);
    for (lapack_int i = n - nb + 1; i > first; i -= nb) {
      const lapack_int order = i + nb - 1, lead = i - 1;
      piece(4.0 * nb * order * order, [&] { dlatrd_(&upper, &order, &nb, a, &lda, e, tau, w.get(), &n, 1); });
      piece(2.0 * lead * lead * nb, [&] {
        cblas_dsyr2k(CblasColMajor, CblasUpper, CblasNoTrans, lead, nb, -1.0, a + colmajor(1, i, lda), lda, w.get(), n,
                     1.0, a, lda);
      });
      for (lapack_int j = i; j < i + nb; ++j) {
        a[colmajor(j - 1, j, lda)] = e[j - 2];
        d[j - 1] = a[colmajor(j, j, lda)];
      }
    }
  }
  lapack_int info = 0;
  piece(static_cast<double>(first) * first * first, [&] { dsytd2_(&upper, &first, a, &lda, d, e, tau, &info, 1); });
}

// The eigen-decomposition of dsyevd in pieces: the matrix scaled into the
// safe range, reduced to tridiagonal form, the tridiagonal decomposed by
// divide and conquer (dstedc, the piece that cannot be cut) and its vectors
// turned into those of the matrix. a (n x n, column-major, its upper triangle
// read) := the eigenvectors in its columns, values[0..n) ascending.
bool symeigeninpieces(lapack_int n, double* a, lapack_int lda, double* values) {
  const char safeminimum = 'S', precision = 'P', largest = 'M', upper = 'U';
  const double small = LAPACK_dlamch(&safeminimum) / LAPACK_dlamch(&precision);
  const double low = std::sqrt(small), high = std::sqrt(1.0 / small);
  const double norm = LAPACK_dlansy(&largest, &upper, &n, a, &lda, nullptr);
  const double sigma = norm > 0.0 && norm < low ? low / norm : norm > high ? high / norm : 1.0;
  if (sigma != 1.0) rescale(n, n, a, lda, 1.0, sigma);
  auto e = scratch<double>(n), tau = scratch<double>(n), z = scratch<double>(static_cast<std::size_t>(n) * n);
  tridiagonalize(n, a, lda, values, e.get(), tau.get());
  lapack_int info = 0;
  piece(static_cast<double>(n) * n * n, [&] {
    const char vectors = 'I';
    lapack_int lwork = -1, liwork = -1, iquery = 0;
    double query = 0.0;
    LAPACK_dstedc(&vectors, &n, values, e.get(), z.get(), &n, &query, &lwork, &iquery, &liwork, &info);
    lwork = workspace(query);
    liwork = std::max<lapack_int>(iquery, 1);
    auto work = scratch<double>(lwork);
    auto iwork = scratch<lapack_int>(liwork);
    LAPACK_dstedc(&vectors, &n, values, e.get(), z.get(), &n, work.get(), &lwork, iwork.get(), &liwork, &info);
  });
  if (info != 0) return false;
  // Z := Q Z column by column.
  const char left = 'L', notransposed = 'N';
  const bool turned =
      transforminslabs(n, 2.0 * n * n, [&](lapack_int j, lapack_int w, double* space, const lapack_int& lwork,
                                           lapack_int& status) {
        double* slab = z.get() + static_cast<std::size_t>(j) * n;
        LAPACK_dormtr(&left, &upper, &notransposed, &n, &w, a, &lda, tau.get(), slab, &n, space, &lwork, &status);
      });
  if (!turned) return false;
  for (lapack_int j = 1; j <= n; ++j) std::copy_n(z.get() + colmajor(1, j, n), n, a + colmajor(1, j, lda));
  if (sigma != 1.0)
    for (lapack_int k = 0; k < n; ++k) values[k] /= sigma;
  return true;
}

// The same by dsyevd in one call, on the threads its size earns.
bool symeigeninonecall(lapack_int n, double* a, lapack_int lda, double* values) {
  const char jobz = 'V', uplo = 'U';
  lapack_int info = 0, lwork = -1, liwork = -1, iquery = 0;
  double query = 0.0;
  const Tlapackscope scope(static_cast<double>(n) * n * n);
  LAPACK_dsyevd(&jobz, &uplo, &n, a, &lda, values, &query, &lwork, &iquery, &liwork, &info);
  if (info != 0) return false;
  lwork = workspace(query);
  liwork = std::max<lapack_int>(iquery, 1);
  auto work = scratch<double>(lwork);
  auto iwork = scratch<lapack_int>(liwork);
  LAPACK_dsyevd(&jobz, &uplo, &n, a, &lda, values, work.get(), &lwork, iwork.get(), &liwork, &info);
  return info == 0;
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
  // The row-major C = A B is the column-major C^T = B^T A^T: a slab of C^T's
  // columns is a block of C's rows.
  productinslabs(CblasNoTrans, n, m, k, 1.0, b.data() + b.cols() + 1, static_cast<lapack_int>(b.cols()),
                 a.data() + a.cols() + 1, static_cast<lapack_int>(a.cols()), 0.0, c.data() + c.cols() + 1,
                 static_cast<lapack_int>(c.cols()));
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
  const lapack_int M = tall ? m : n, N = tall ? n : m, ucols = tall ? N : M;
  const lapack_int lda = tall ? m : static_cast<lapack_int>(a.cols());
  auto columns = scratch<double>(tall ? static_cast<std::size_t>(m) * n : 1);
  double* first = tall ? columns.get() : firstelement(a);
  if (tall) tocolumns(a, m, n, first);
  auto s = scratch<double>(q), u = scratch<double>(static_cast<std::size_t>(M) * ucols);
  auto vt = scratch<double>(static_cast<std::size_t>(N) * N);
  const bool done = interruptible() ? svdinpieces(M, N, first, lda, s.get(), u.get(), ucols, vt.get())
                                    : svdinonecall(tall ? 'S' : 'A', M, N, first, lda, s.get(), u.get(), M, vt.get());
  if (!done) return false;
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
  const lapack_int N = n, lda = static_cast<lapack_int>(a.cols());
  auto w = scratch<double>(n);
  const bool done = interruptible() ? symeigeninpieces(N, firstelement(a), lda, w.get())
                                    : symeigeninonecall(N, firstelement(a), lda, w.get());
  if (!done) return false;
  for (std::int32_t j = 1; j <= n; ++j) values[j] = w.get()[j - 1];
  return true;
}

// The factors are of B = A^T (a copied row by row is B column by column):
// A x = b is B^T x = b, and B^-1 = (A^-1)^T read row by row is A^-1. On one
// thread dgetri inverts the factors fastest; on several, solving A X = I
// along with the right-hand sides shares out better, and so does it in
// pieces, slab by slab of columns.
bool lapackinvert(TarrayDD& a, std::int32_t n, TarrayDD& b, std::int32_t m, double minpivot) {
  const lapack_int N = n;
  const double work = static_cast<double>(n) * n * n;
  const auto at = [n](std::int32_t i, std::int32_t j) { return colmajor(j, i, n); };
  auto lu = scratch<double>(static_cast<std::size_t>(n) * n);
  for (std::int32_t i = 1; i <= n; ++i) std::copy_n(a[i].data() + 1, n, lu.get() + at(i, 1));
  auto ipiv = scratch<lapack_int>(n);
  if (!factorlu(lu.get(), N, ipiv.get())) return false;
  for (std::int32_t k = 1; k <= n; ++k)
    if (!(std::fabs(lu.get()[at(k, k)]) >= minpivot)) return false;
  const bool solveidentity = interruptible() || threadsfor(work) > 1;
  // The right-hand sides column by column, then the identity's if solved for.
  const std::int32_t columns = m + (solveidentity ? n : 0);
  auto x = scratch<double>(static_cast<std::size_t>(n) * columns);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) x.get()[colmajor(i, j, n)] = b[i][j];
  if (solveidentity)
    for (std::int32_t k = 1; k <= n; ++k) x.get()[colmajor(k, m + k, n)] = 1.0;
  const char trans = 'T';
  lapack_int info = 0;
  const lapack_int width = slabwidth(columns, 2.0 * n * n);
  for (lapack_int j = 0; j < columns && info == 0; j += width) {
    const lapack_int w = std::min(width, columns - j);
    piece(2.0 * n * n * w,
          [&] { LAPACK_dgetrs(&trans, &N, &w, lu.get(), &N, ipiv.get(), x.get() + colmajor(1, j + 1, n), &N, &info); });
  }
  if (info != 0) return false;
  if (solveidentity) {
    fromcolumns(x.get() + colmajor(1, m + 1, n), n, n, a);
  } else {
    piece(work, [&] {
      lapack_int lwork = -1;
      double query = 0.0;
      LAPACK_dgetri(&N, lu.get(), &N, ipiv.get(), &query, &lwork, &info);
      lwork = workspace(query);
      auto space = scratch<double>(lwork);
      LAPACK_dgetri(&N, lu.get(), &N, ipiv.get(), space.get(), &lwork, &info);
    });
    if (info != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) std::copy_n(lu.get() + at(i, 1), n, a[i].data() + 1);
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= m; ++j) b[i][j] = x.get()[colmajor(i, j, n)];
  return true;
}

}  // namespace detail
}  // namespace vemra
