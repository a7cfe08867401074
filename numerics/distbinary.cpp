// The builders for presence-absence data: Dice, Jaccard, Ochiai, Kulczynski,
// Simpson and Raup-Crick.

#include <QMutexLocker>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "distances.h"
#include "distpairs.h"
#include "randomstate.h"

namespace vemra {

using detail::Tdistfailure;

namespace {

// The rows as bit sets: the known cells and, among them, the presences.
class Tbitrows {
 public:
  Tbitrows(const TarrayDD& data, std::int32_t M, std::int32_t N)
      : words_((static_cast<std::size_t>(N) + 63) / 64),
        known_((static_cast<std::size_t>(M) + 1) * words_),
        present_(known_.size()) {
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t c = 1; c <= N; ++c) {
        const double x = data[i][c];
        if (ismissing(x)) continue;
        const std::size_t w = static_cast<std::size_t>(i) * words_ + static_cast<std::size_t>(c - 1) / 64;
        const std::uint64_t bit = std::uint64_t{1} << ((c - 1) % 64);
        known_[w] |= bit;
        if (x > 0.0) present_[w] |= bit;
      }
  }

  // a, b, c of rows i and j over their shared columns.
  void counts(std::int32_t i, std::int32_t j, std::int64_t& a, std::int64_t& b, std::int64_t& c) const {
    a = b = c = 0;
    const std::size_t wi = static_cast<std::size_t>(i) * words_, wj = static_cast<std::size_t>(j) * words_;
    for (std::size_t w = 0; w < words_; ++w) {
      const std::uint64_t pi = present_[wi + w], pj = present_[wj + w];
      a += std::popcount(pi & pj);
      b += std::popcount(pi & ~pj & known_[wj + w]);
      c += std::popcount(pj & ~pi & known_[wi + w]);
    }
  }

 private:
  std::size_t words_;
  std::vector<std::uint64_t> known_, present_;
};

// A binary measure: d = measure(a, b, c) for every pair.
template <class Measure>
void binarybuild(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, Measure measure) {
  detail::sizedistresult(result, M);
  const Tbitrows bits(data, M, N);
  detail::fillrows(result, M, N / 16 + 1, false,
                   detail::pairrows(M, [&bits, measure](std::int32_t i, std::int32_t j, double& d) {
                     std::int64_t a = 0, b = 0, c = 0;
                     bits.counts(i, j, a, b, c);
                     d = measure(static_cast<double>(a), static_cast<double>(b), static_cast<double>(c));
                     return Tdistfailure::none;
                   }));
}

bool presence(double x) { return x > 0.0 && !ismissing(x); }

}  // namespace

void distdice(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&, bool) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    return a + b + c == 0.0 ? 1.0 : 1.0 - 2.0 * a / (2.0 * a + b + c);
  });
}

void distjaccard(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&, bool) {
  binarybuild(data, result, M, N,
              [](double a, double b, double c) { return a + b + c == 0.0 ? 1.0 : 1.0 - a / (a + b + c); });
}

void distochiai(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&, bool) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    return a + b == 0.0 || a + c == 0.0 ? 1.0 : 1.0 - a / std::sqrt((a + b) * (a + c));
  });
}

void distkulczynski(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&,
                    bool) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    return a + b == 0.0 || a + c == 0.0 ? 1.0 : 1.0 - (a / (a + b) + a / (a + c)) / 2.0;
  });
}

void distsimpson(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&, bool) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    const double m = b < c ? a + b : a + c;
    return m == 0.0 ? 1.0 : 1.0 - a / m;
  });
}

double raupcrickprob(const TarrayDD& data, std::int32_t, std::int32_t N, std::int32_t r1, std::int32_t r2,
                     std::int32_t p1, std::int32_t p2, const TarrayD& cum) {
  std::int32_t shared = 0;
  for (std::int32_t c = 1; c <= N; ++c) shared += presence(data[r1][c]) && presence(data[r2][c]);
  constexpr std::int32_t draws = 1000;
  std::vector<std::int32_t> histogram(static_cast<std::size_t>(p2) + 2, 0);
  // Marks carry the number of the draw that set them, so nothing is cleared.
  std::vector<std::int32_t> mark1(static_cast<std::size_t>(N) + 1, 0), mark2(mark1);
  std::vector<std::int32_t> placed2(static_cast<std::size_t>(p2));
  const double* first = cum.data() + 1;
  const double* last = cum.data() + N + 1;
  Trandomstate& random = randomstate();
  QMutexLocker<QRecursiveMutex> lock(&random.mutex);
  // The first column c with cum[c] >= u, or column N when there is none.
  auto drawcolumn = [&]() -> std::int32_t {
    const double u = randomuniformlocked(random);
    const double* at = std::lower_bound(first, last, u);
    return at == last ? N : static_cast<std::int32_t>(at - first) + 1;
  };
  for (std::int32_t draw = 1; draw <= draws; ++draw) {
    for (std::int32_t count = 0; count < p1;) {
      const std::int32_t c = drawcolumn();
      if (mark1[c] == draw) continue;
      mark1[c] = draw;
      ++count;
    }
    for (std::int32_t count = 0; count < p2;) {
      const std::int32_t c = drawcolumn();
      if (mark2[c] == draw) continue;
      mark2[c] = draw;
      placed2[count++] = c;
    }
    std::int32_t both = 0;
    for (std::int32_t c : placed2) both += mark1[c] == draw;
    ++histogram[both + 1];
  }
  double below = 0.0;
  for (std::int32_t t = 0; t < shared; ++t) below += histogram[t + 1];
  return (below + 0.5 * histogram[shared + 1]) / draws;
}

void distraupcrick(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&, bool) {
  detail::sizedistresult(result, M);
  TarrayD cum(N + 1);
  TarrayI rowcount(M + 1);
  std::int64_t total = 0;
  for (std::int32_t c = 1; c <= N; ++c)
    for (std::int32_t i = 1; i <= M; ++i)
      if (presence(data[i][c])) {
        cum[c] += 1.0;
        ++rowcount[i];
        ++total;
      }
  for (std::int32_t c = 1; c <= N; ++c) cum[c] = cum[c - 1] + cum[c] / static_cast<double>(total);
  for (std::int32_t i = 1; i <= M; ++i) result[i][i] = 0.0;
  // One stream position for the whole matrix: no other draw may come between.
  QMutexLocker<QRecursiveMutex> lock(&randomstate().mutex);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const bool ifirst = rowcount[i] > rowcount[j];
      const std::int32_t r1 = ifirst ? i : j, r2 = ifirst ? j : i;
      result[i][j] = 1.0 - raupcrickprob(data, M, N, r1, r2, rowcount[r1], rowcount[r2], cum);
      result[j][i] = result[i][j];
    }
}

}  // namespace vemra
