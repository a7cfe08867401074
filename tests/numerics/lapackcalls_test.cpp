// The dense routines as they run with a stop check installed: LAPACK's work
// in pieces, with the same results as in one call to rounding, and every
// routine ended at its next piece or step by a check that throws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <numerics/eigen.h>
#include <numerics/interrupt.h>
#include <numerics/lapackcalls.h>
#include <numerics/linsolve.h>
#include <numerics/svd.h>

#include "numericstesting.h"

namespace vemra {
namespace {

struct Tpiecestop {};

// A stop check that counts its calls and throws at call `stopat` (0: never).
class Tcountedcheck {
 public:
  explicit Tcountedcheck(int stopat = 0)
      : stopat_(stopat), scope_([this] {
          if (++calls == stopat_) throw Tpiecestop{};
        }) {}
  int calls = 0;

 private:
  int stopat_;
  Tinterruptscope scope_;
};

double largestmagnitude(const TarrayDD& a, int m, int n) {
  double big = 0.0;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a[i][j]));
  return big;
}

// A well-conditioned test matrix scaled by `scale`, and a symmetric one.
TarrayDD generalmatrix(int m, int n, double scale = 1.0) {
  return test::formulamatrix(m, n, [scale](double i, double j) {
    return scale * (std::sin(0.37 * i + 1.3 * j) + std::cos(i * j) + (i == j ? 4.0 : 0.0));
  });
}
TarrayDD symmetricmatrix(int n, double scale = 1.0) {
  return test::formulamatrix(n, n, [scale](double i, double j) { return scale * (std::cos(i + j) + std::sin(i * j)); });
}

TEST(Matrixproduct, InPiecesTheSameProductAndAStopEndsItBetweenBlocksOfRows) {
  constexpr int m = 300, k = 1200, n = 1200;
  const TarrayDD a = generalmatrix(m, k), b = generalmatrix(k, n);
  for (int threads : {1, 8}) {
    setlinalgthreads(threads);
    TarrayDD whole(m + 1, n + 1), pieces(m + 1, n + 1);
    matrixproduct(a, b, whole, m, k, n);
    {
      Tcountedcheck check;
      matrixproduct(a, b, pieces, m, k, n);
      EXPECT_GT(check.calls, 1);
    }
    // The blocks of rows may take other kernels at their edges: the same sums
    // to rounding.
    const double scale = largestmagnitude(whole, m, n);
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= n; ++j)
        ASSERT_NEAR(pieces[i][j], whole[i][j], 1e-14 * scale) << i << "," << j << ", " << threads;
  }
  setlinalgthreads(0);
  // A stop before the first block computes nothing; one before the second
  // leaves the rows after the first block as they were.
  TarrayDD stopped(m + 1, n + 1);
  {
    Tcountedcheck check(1);
    EXPECT_THROW(matrixproduct(a, b, stopped, m, k, n), Tpiecestop);
  }
  EXPECT_EQ(largestmagnitude(stopped, m, n), 0.0);
  {
    Tcountedcheck check(2);
    EXPECT_THROW(matrixproduct(a, b, stopped, m, k, n), Tpiecestop);
  }
  EXPECT_NE(stopped[1][1], 0.0);
  EXPECT_EQ(largestmagnitude(stopped, m, n), largestmagnitude(stopped, m - 1, n));
  EXPECT_EQ(std::count(&stopped[m][1], &stopped[m][1] + n, 0.0), n);
}

// The singular values of a (m x n), descending, and the largest deviation of
// U diag(w) V^T from a relative to a's largest element.
struct Tdecomposed {
  std::vector<double> values;
  double deviation = 0.0;
};
Tdecomposed singularspectrum(const TarrayDD& a, int m, int n) {
  TarrayDD u = a, v(n + 1, n + 1);
  TarrayD w(n + 1);
  EXPECT_TRUE(detail::lapacksvd(u, m, n, w, v));
  Tdecomposed r{std::vector<double>(w.begin() + 1, w.end())};
  std::sort(r.values.begin(), r.values.end(), std::greater<>());
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      double s = 0.0;
      for (int l = 1; l <= n; ++l) s += u[i][l] * w[l] * v[j][l];
      r.deviation = std::max(r.deviation, std::fabs(s - a[i][j]));
    }
  r.deviation /= largestmagnitude(a, m, n);
  return r;
}

// The eigenvalues of the symmetric a (n x n), ascending, and the largest
// |A x - lambda x| relative to a's largest element.
Tdecomposed eigenspectrum(const TarrayDD& a, int n) {
  TarrayDD x = a;
  TarrayD values(n + 1);
  EXPECT_TRUE(detail::lapacksymeigen(x, n, values));
  Tdecomposed r{std::vector<double>(values.begin() + 1, values.end())};
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      double s = 0.0;
      for (int l = 1; l <= n; ++l) s += a[i][l] * x[j][l];
      r.deviation = std::max(r.deviation, std::fabs(s - values[j] * x[j][i]));
    }
  r.deviation /= largestmagnitude(a, n, n);
  return r;
}

void expectsamespectrum(const Tdecomposed& pieces, const Tdecomposed& whole, const char* what) {
  ASSERT_EQ(pieces.values.size(), whole.values.size()) << what;
  const double scale = std::max(std::fabs(whole.values.front()), std::fabs(whole.values.back()));
  for (std::size_t k = 0; k < whole.values.size(); ++k)
    EXPECT_NEAR(pieces.values[k] / scale, whole.values[k] / scale, 1e-13) << what << " " << k;
  EXPECT_LT(pieces.deviation, 1e-13) << what;
  EXPECT_LT(whole.deviation, 1e-13) << what;
}

// Tall and wide, and values so small or so large that the matrix is scaled
// into the safe range first.
TEST(Lapackpieces, DecompositionsInPiecesAgreeWithOneCall) {
  struct Tcase {
    const char* what;
    std::function<Tdecomposed()> run;
  };
  const Tcase cases[] = {
      {"svd 300 x 200", [] { return singularspectrum(generalmatrix(300, 200), 300, 200); }},
      {"svd 200 x 300", [] { return singularspectrum(generalmatrix(200, 300), 200, 300); }},
      {"svd of tiny values", [] { return singularspectrum(generalmatrix(200, 150, 1e-150), 200, 150); }},
      {"svd of huge values", [] { return singularspectrum(generalmatrix(150, 150, 1e150), 150, 150); }},
      {"eigen 300", [] { return eigenspectrum(symmetricmatrix(300), 300); }},
      {"eigen of tiny values", [] { return eigenspectrum(symmetricmatrix(130, 1e-160), 130); }},
      {"eigen of huge values", [] { return eigenspectrum(symmetricmatrix(130, 1e160), 130); }},
  };
  for (const Tcase& c : cases) {
    const Tdecomposed whole = c.run();
    Tcountedcheck check;
    const Tdecomposed pieces = c.run();
    EXPECT_GT(check.calls, 4) << c.what;
    expectsamespectrum(pieces, whole, c.what);
  }
}

TEST(Lapackpieces, InversionInPiecesAgreesWithOneCall) {
  constexpr int n = 300;
  const auto invert = [](TarrayDD& a, TarrayDD& b) {
    a = generalmatrix(n, n);
    b = test::formulamatrix(n, 2, [](double i, double j) { return std::sin(i + 2 * j); });
    EXPECT_TRUE(detail::lapackinvert(a, n, b, 2, 1e-30));
  };
  TarrayDD a, b, pa, pb;
  invert(a, b);
  {
    Tcountedcheck check;
    invert(pa, pb);
    EXPECT_GT(check.calls, 4);
  }
  const double inverse = largestmagnitude(a, n, n), solution = largestmagnitude(b, n, 2);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) ASSERT_NEAR(pa[i][j], a[i][j], 1e-11 * inverse) << i << "," << j;
    for (int j = 1; j <= 2; ++j) ASSERT_NEAR(pb[i][j], b[i][j], 1e-11 * solution) << i << "," << j;
  }
}

// A check that throws at its third call ends each routine there: no piece
// after it runs, so the check is not called again. The textbook loops that
// take small matrices, or those with values that are not finite, check
// between their steps as well.
TEST(Lapackpieces, AStopEndsEachRoutineAtTheNextPiece) {
  const std::function<void()> routines[] = {
      [] {
        TarrayDD a = generalmatrix(20, 20);
        gaussinvert(a, 20);
      },
      [] {
        TarrayDD a = generalmatrix(40, 40), v(41, 41);
        a[3][5] = std::numeric_limits<double>::infinity();
        TarrayD w(41);
        std::int32_t err = 0;
        svd(a, 40, 40, w, v, err);
      },
      [] {
        TarrayDD a = symmetricmatrix(50), vectors(51, 51);
        TarrayD values;
        std::int32_t iterations = 0;
        symeigen(a, 50, values, vectors, iterations);
      },
      [] {
        TarrayDD a = generalmatrix(300, 300), b(301, 2);
        detail::lapackinvert(a, 300, b, 1, 1e-30);
      },
      [] {
        TarrayDD a = generalmatrix(300, 200), v(201, 201);
        TarrayD w(201);
        detail::lapacksvd(a, 300, 200, w, v);
      },
      [] {
        TarrayDD a = symmetricmatrix(300);
        TarrayD values(301);
        detail::lapacksymeigen(a, 300, values);
      },
  };
  for (const auto& routine : routines) {
    Tcountedcheck check(3);
    EXPECT_THROW(routine(), Tpiecestop);
    EXPECT_EQ(check.calls, 3);
  }
}

}  // namespace
}  // namespace vemra
