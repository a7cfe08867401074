// The builders for sequence data (codes 1 = A, 2 = T, 3 = C, 4 = G): Hamming,
// Jukes-Cantor, Kimura, Tajima-Nei and Tamura.

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "distances.h"
#include "distpairs.h"

namespace vemra {

using detail::Tdatarows;
using detail::Tdistfailure;

namespace {

// Shared and differing columns of a pair.
struct Tdifferences {
  std::int64_t shared = 0, differing = 0;
};

// Column pairs (c, c + 1) within 1..last counted together: the comparisons
// give all-ones masks, and subtracting a mask adds one. This is the inner loop
// of every Hamming and Jukes-Cantor matrix, bootstraps included. Returns the
// first column left.
std::int32_t pairdifferences(const double* a, const double* b, std::int32_t last, Tdifferences& r) {
  std::int32_t c = 1;
#if defined(__SSE2__)
  const __m128d missing = _mm_set1_pd(missingvalue);
  __m128i shared = _mm_setzero_si128(), differing = _mm_setzero_si128();
  // The bound c < last makes sure that column c + 1 exists. For last = 5 the pairs are (1, 2) and
  // (3, 4) and column 5 is left; for last = 4 none is left, and 5 is returned as well.
  for (; c < last; c += 2) {
    const __m128d x = _mm_loadu_pd(a + c), y = _mm_loadu_pd(b + c);
    const __m128d known = _mm_and_pd(_mm_cmpneq_pd(x, missing), _mm_cmpneq_pd(y, missing));
    shared = _mm_sub_epi64(shared, _mm_castpd_si128(known));
    // Masking with known keeps a missing cell that faces a code from counting as a difference.
    differing = _mm_sub_epi64(differing, _mm_castpd_si128(_mm_and_pd(known, _mm_cmpneq_pd(x, y))));
  }
  alignas(16) std::int64_t s[2], d[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(s), shared);
  _mm_store_si128(reinterpret_cast<__m128i*>(d), differing);
  r.shared = s[0] + s[1];
  r.differing = d[0] + d[1];
#endif
  return c;
}

Tdifferences differences(const double* a, const double* b, std::int32_t N) {
  Tdifferences r;
  // One less than the first column left, so that index 1 of the shifted rows is that column. With
  // N = 5, c is 4 and one column remains; with N = 4, N - c is 0.
  const std::int32_t c = pairdifferences(a, b, N, r) - 1;
  r.shared += detail::forshared(a + c, b + c, N - c, [&](double x, double y) { r.differing += x != y; });
  return r;
}

bool isnucleotide(double x) { return x == 1.0 || x == 2.0 || x == 3.0 || x == 4.0; }

// The transition partner of a nucleotide code: A-G (1-4) and T-C (2-3).
double partner(double x) { return 5.0 - x; }

// Transitions and transversions among the differing shared columns; a cell
// of row i that is not a nucleotide code counts as neither.
struct Tsubstitutions {
  std::int64_t shared = 0, transitions = 0, transversions = 0;
};

Tsubstitutions substitutions(const double* a, const double* b, std::int32_t N) {
  Tsubstitutions r;
  r.shared = detail::forshared(a, b, N, [&](double x, double y) {
    // A column that leaves here is still in shared, so equal cells and unknown codes in row i
    // lower both proportions taken later.
    if (x == y || !isnucleotide(x)) return;
    if (y == partner(x))
      ++r.transitions;
    else
      ++r.transversions;
  });
  return r;
}

// Builds a sequence measure pair by pair; it can fail at any pair.
template <class Pair>
void sequencebuild(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err,
                   Pair pair) {
  detail::sizedistresult(result, M);
  const Tdatarows rows(data, M, N);
  detail::buildrows(result, M, N, true, err,
                    detail::pairrows(M, [&rows, N, pair](std::int32_t i, std::int32_t j, double& d) {
                      return pair(rows[i], rows[j], N, i == j, d);
                    }));
}

// The measures that take only the codes 1 to 4: false (err set) when a known
// cell holds anything else.
bool checkcodes(const TarrayDD& data, std::int32_t M, std::int32_t N, std::int32_t& err) {
  // The cells are checked before any pair is built because tajimaneipair uses the codes as array
  // indices, and tamurapair takes each difference that is not a transition for a transversion.
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t c = 1; c <= N; ++c)
      if (!ismissing(data[i][c]) && !isnucleotide(data[i][c])) {
        detail::setdistfailure(Tdistfailure::unknowncodes, err);
        return false;
      }
  return true;
}

// Tajima-Nei distance of two rows, with the nucleotide frequencies pooled over the shared columns
// of both. The codes must have passed checkcodes. The diagonal returns 0 before counting, so a row
// that lacks a nucleotide does not fail against itself.
Tdistfailure tajimaneipair(const double* a, const double* b, std::int32_t N, bool diagonal, double& d) {
  d = 0.0;
  if (diagonal) return Tdistfailure::none;
  double count[5] = {}, pairs[5][5] = {};
  std::int64_t differing = 0;
  const std::int64_t k = detail::forshared(a, b, N, [&](double x, double y) {
    const int u = static_cast<int>(x), v = static_cast<int>(y);
    differing += u != v;
    count[u] += 1.0;
    count[v] += 1.0;
    // Ordering the codes puts both directions in the upper triangle: (3, 1) and (1, 3) both add to
    // pairs[1][3].
    pairs[std::min(u, v)][std::max(u, v)] += 1.0;
  });
  if (k == 0) return Tdistfailure::nocommon;
  const double kk = static_cast<double>(k);
  double g[5];
  for (int c = 1; c <= 4; ++c) {
    // Each shared column gives two cells, hence 2k. A frequency of 0 would be a divisor in h
    // below, so it ends the pair with a failure.
    g[c] = count[c] / (2.0 * kk);
    if (g[c] == 0.0) return Tdistfailure::missingnucleotides;
  }
  const double p = static_cast<double>(differing) / kk;
  double h = 0.0;
  for (int c = 1; c <= 4; ++c)
    for (int e = c + 1; e <= 4; ++e) {
      const double x = pairs[c][e] / kk;
      h += x * x / (2.0 * g[c] * g[e]);
    }
  // h is 0 when no column differs; p is then 0 too, and the small value turns 0 / 0 into 0, which
  // gives a distance of 0.
  if (h == 0.0) h = 1e-10;
  double sumg2 = 0.0;
  for (int c = 1; c <= 4; ++c) sumg2 += g[c] * g[c];
  // With four frequencies of 0.25 and all six kinds of difference equally common, sumg2 is 0.25
  // and p * p / h is 0.75, so bb is 0.75, the Jukes-Cantor constant.
  const double bb = 0.5 * (1.0 - sumg2 + p * p / h);
  if (p / bb >= 1.0) return Tdistfailure::tajimanei;
  d = -bb * std::log(1.0 - p / bb);
  return Tdistfailure::none;
}

Tdistfailure tamurapair(const double* a, const double* b, std::int32_t N, bool diagonal, double& d) {
  d = 0.0;
  if (diagonal) return Tdistfailure::none;
  std::int64_t gc = 0, transitions = 0, transversions = 0;
  const std::int64_t k = detail::forshared(a, b, N, [&](double x, double y) {
    gc += (x == 3.0 || x == 4.0) + (y == 3.0 || y == 4.0);
    if (x == y) return;
    if (y == partner(x))
      ++transitions;
    else
      ++transversions;
  });
  if (k == 0) return Tdistfailure::nocommon;
  const double kk = static_cast<double>(k);
  const double theta = static_cast<double>(gc) / (2.0 * kk);
  const double c = 2.0 * theta * (1.0 - theta);
  // c is 0 when the shared cells are all C or G as well as when none is, and P / c could not be
  // formed. For theta = 0.5, c is 0.5 and the formula below becomes Kimura's.
  if (c == 0.0) return Tdistfailure::nocg;
  const double P = static_cast<double>(transitions) / kk, Q = static_cast<double>(transversions) / kk;
  // If either logarithm would get an argument of 0 or less, the distance is set to 1 and no
  // failure is reported.
  if (1.0 - P / c - Q > 0.0 && 1.0 - 2.0 * Q > 0.0)
    d = -c * std::log(1.0 - P / c - Q) - 0.5 * (1.0 - c) * std::log(1.0 - 2.0 * Q);
  else
    d = 1.0;
  return Tdistfailure::none;
}

}  // namespace

void disthamming(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  sequencebuild(data, result, M, N, err, [](const double* a, const double* b, std::int32_t n, bool, double& d) {
    const Tdifferences r = differences(a, b, n);
    // Since the diagonal flag is ignored, a row without a known cell fails even against itself.
    if (r.shared == 0) return Tdistfailure::nocommon;
    d = static_cast<double>(r.differing) / static_cast<double>(r.shared);
    return Tdistfailure::none;
  });
}

void distjukescantor(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  sequencebuild(data, result, M, N, err, [](const double* a, const double* b, std::int32_t n, bool, double& d) {
    const Tdifferences r = differences(a, b, n);
    if (r.shared == 0) return Tdistfailure::nocommon;
    const double p = static_cast<double>(r.differing) / static_cast<double>(r.shared);
    // At p = 0.75 the argument of the logarithm reaches 0. For p = 0.3 it is 0.6, and d is about
    // 0.383.
    if (p >= 0.75) return Tdistfailure::jukescantor;
    d = -0.75 * std::log(1.0 - 4.0 * p / 3.0);
    return Tdistfailure::none;
  });
}

void distkimura(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  sequencebuild(data, result, M, N, err, [](const double* a, const double* b, std::int32_t n, bool, double& d) {
    const Tsubstitutions r = substitutions(a, b, n);
    if (r.shared == 0) return Tdistfailure::nocommon;
    const double k = static_cast<double>(r.shared);
    const double P = static_cast<double>(r.transitions) / k, Q = static_cast<double>(r.transversions) / k;
    // Pairs too far apart for the logarithms get 1 here, where distjukescantor reports a failure.
    // For P = 0.1 and Q = 0.05 the arguments are 0.75 and 0.9, and d is about 0.170.
    if (1.0 - 2.0 * P - Q > 0.0 && 1.0 - 2.0 * Q > 0.0)
      d = -0.5 * std::log(1.0 - 2.0 * P - Q) - 0.25 * std::log(1.0 - 2.0 * Q);
    else
      d = 1.0;
    return Tdistfailure::none;
  });
}

void disttajimanei(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  // Sized before the check so that result has its dimensions even when an unknown code makes this
  // return early; sequencebuild sizes it again.
  detail::sizedistresult(result, M);
  if (!checkcodes(data, M, N, err)) return;
  sequencebuild(data, result, M, N, err, tajimaneipair);
}

void disttamura(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {
  detail::sizedistresult(result, M);
  if (!checkcodes(data, M, N, err)) return;
  sequencebuild(data, result, M, N, err, tamurapair);
}

}  // namespace vemra
