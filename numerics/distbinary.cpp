// The builders for presence-absence data: Dice, Jaccard, Ochiai, Kulczynski,
// Simpson and Raup-Crick.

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

void distdice(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    return a + b + c == 0.0 ? 1.0 : 1.0 - 2.0 * a / (2.0 * a + b + c);
  });
}

void distjaccard(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  binarybuild(data, result, M, N,
              [](double a, double b, double c) { return a + b + c == 0.0 ? 1.0 : 1.0 - a / (a + b + c); });
}

void distochiai(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    return a + b == 0.0 || a + c == 0.0 ? 1.0 : 1.0 - a / std::sqrt((a + b) * (a + c));
  });
}

void distkulczynski(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    return a + b == 0.0 || a + c == 0.0 ? 1.0 : 1.0 - (a / (a + b) + a / (a + c)) / 2.0;
  });
}

void distsimpson(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
  binarybuild(data, result, M, N, [](double a, double b, double c) {
    const double m = b < c ? a + b : a + c;
    return m == 0.0 ? 1.0 : 1.0 - a / m;
  });
}

namespace {

// Weighted drawing of a column: the first column c with cum[c] >= u, or
// column N when there is none. A guide table of the first column reaching
// each 1/K of the unit interval starts the search next to its answer; the
// scans around it make the result exactly that of the search from column 1.
class Tcolumndraw {
 public:
  Tcolumndraw(const TarrayD& cum, std::int32_t N) : cum_(cum.data()), n_(N), guide_(buckets + 1) {
    std::int32_t c = 1;
    for (std::int32_t b = 0; b <= buckets; ++b) {
      const double start = static_cast<double>(b) / buckets;
      while (c < N && cum_[c] < start) ++c;
      guide_[b] = c;
    }
  }
  std::int32_t column(double u) const {
    const auto b = static_cast<std::int32_t>(std::clamp(u * buckets, 0.0, static_cast<double>(buckets)));
    std::int32_t c = guide_[b];
    while (c > 1 && cum_[c - 1] >= u) --c;
    while (c <= n_ && cum_[c] < u) ++c;
    return c > n_ ? n_ : c;
  }

 private:
  static constexpr std::int32_t buckets = 1024;
  const double* cum_;
  std::int32_t n_;
  std::vector<std::int32_t> guide_;
};

// The share of 1000 random pairs of rows with p1 and p2 presences (columns
// drawn without replacement by columns) that share fewer presences than rows
// r1 and r2 do, ties counted half; the caller holds the generator's position.
double raupcrickdraws(const TarrayDD& data, std::int32_t N, std::int32_t r1, std::int32_t r2, std::int32_t p1,
                      std::int32_t p2, const Tcolumndraw& columns, Trandomposition& random) {
  std::int32_t shared = 0;
  for (std::int32_t c = 1; c <= N; ++c) shared += presence(data[r1][c]) && presence(data[r2][c]);
  constexpr std::int32_t draws = 1000;
  std::vector<std::int32_t> histogram(static_cast<std::size_t>(p2) + 2, 0);
  // Marks carry the number of the draw that set them, so nothing is cleared.
  std::vector<std::int32_t> mark1(static_cast<std::size_t>(N) + 1, 0), mark2(mark1);
  std::vector<std::int32_t> placed2(static_cast<std::size_t>(p2));
  for (std::int32_t draw = 1; draw <= draws; ++draw) {
    for (std::int32_t count = 0; count < p1;) {
      const std::int32_t c = columns.column(randomuniformfrom(random));
      if (mark1[c] == draw) continue;
      mark1[c] = draw;
      ++count;
    }
    for (std::int32_t count = 0; count < p2;) {
      const std::int32_t c = columns.column(randomuniformfrom(random));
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

}  // namespace

void distraupcrick(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t&) {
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
  const Tcolumndraw columns(cum, N);
  // One stream for the whole matrix: no other draw may come between.
  Tseededstream stream;
  Trandomposition& random = stream.position();
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const bool ifirst = rowcount[i] > rowcount[j];
      const std::int32_t r1 = ifirst ? i : j, r2 = ifirst ? j : i;
      result[i][j] = 1.0 - raupcrickdraws(data, N, r1, r2, rowcount[r1], rowcount[r2], columns, random);
      result[j][i] = result[i][j];
    }
}

}  // namespace vemra
