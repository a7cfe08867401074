// Generates the p value table of Rao's spacing test used by the one-sample
// circular window (analyses/spatial/circulartables.cpp).
//
// Under uniformity the n spacings of n points on the circle are distributed
// as 360 * (E_1, ..., E_n) / sum(E) with E_i independent unit exponentials
// (Pyke 1965), so each simulated pattern needs n exponentials and no sort.
// Rao's statistic U = 1/2 sum |T_i - 360/n| is counted against the thresholds
// 45, 50, ..., 220 degrees; the table cell is the fraction of patterns with U
// at least the threshold, rounded to three decimals. 10^7 patterns per row.
//
//   g++ -O2 -std=c++20 -pthread tools/raotable.cpp -o /tmp/raotable
//   /tmp/raotable [threads] [patterns] > rows.txt
//
// The rows printed for n = 4, 10, 30, 100 and 1000 reproduce the published
// values within 0.001; tests/analyses/spatial/circone_test.cpp checks the
// table's row n = 10 against the published one.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int raocolumns = 36;
const int raosizes[] = {4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  17,  18,
                        19, 20, 21, 22, 23, 24, 25, 26, 27,  28,  29,  30,  35,  40,  45,
                        50, 75, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

// xoshiro256** (Blackman and Vigna 2018), seeded through splitmix64.
struct Tgenerator {
  std::uint64_t s[4];
  explicit Tgenerator(std::uint64_t seed) {
    for (auto& v : s) {
      seed += 0x9e3779b97f4a7c15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      v = z ^ (z >> 31);
    }
  }
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t next() {
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
  // Uniform in (0, 1].
  double uniform() { return (static_cast<double>(next() >> 11) + 1.0) * 0x1.0p-53; }
};

// Counts, for patterns [first, first + count) of size n, how many reach each
// threshold.
void simulate(int n, std::uint64_t seed, std::int64_t count, std::vector<std::int64_t>& reach) {
  Tgenerator gen(seed);
  std::vector<double> e(n);
  std::vector<std::int64_t> below(raocolumns + 1, 0);
  for (std::int64_t k = 0; k < count; ++k) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      e[i] = -std::log(gen.uniform());
      sum += e[i];
    }
    const double mean = sum / n;
    double dev = 0.0;
    for (int i = 0; i < n; ++i) dev += std::fabs(e[i] - mean);
    const double u = 180.0 * dev / sum;
    // Number of thresholds 45 + 5j that u reaches.
    int reached = u < 45.0 ? 0 : static_cast<int>((u - 45.0) / 5.0) + 1;
    if (reached > raocolumns) reached = raocolumns;
    ++below[reached];
  }
  reach.assign(raocolumns, 0);
  for (int r = 1; r <= raocolumns; ++r)
    for (int j = 0; j < r; ++j) reach[j] += below[r];
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::int64_t patterns = argc > 2 ? std::atoll(argv[2]) : 10'000'000;
  constexpr int chunks = 40;
  const int rows = static_cast<int>(sizeof(raosizes) / sizeof(raosizes[0]));
  std::vector<std::vector<std::int64_t>> total(rows, std::vector<std::int64_t>(raocolumns, 0));
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  std::vector<std::vector<std::vector<std::int64_t>>> parts(rows, std::vector<std::vector<std::int64_t>>(chunks));
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int job; (job = next++) < rows * chunks;) {
        const int row = job / chunks, chunk = job % chunks;
        const std::int64_t count = patterns / chunks + (chunk < patterns % chunks ? 1 : 0);
        simulate(raosizes[row], 1000003ull * static_cast<std::uint64_t>(job) + 12345u, count, parts[row][chunk]);
      }
    });
  for (auto& t : pool) t.join();
  for (int row = 0; row < rows; ++row) {
    for (int chunk = 0; chunk < chunks; ++chunk)
      for (int j = 0; j < raocolumns; ++j) total[row][j] += parts[row][chunk][j];
    std::printf("    {%d", raosizes[row]);
    for (int j = 0; j < raocolumns; ++j) {
      const double p = std::nearbyint(1000.0 * static_cast<double>(total[row][j]) / static_cast<double>(patterns)) / 1000.0;
      std::printf(", %.3g", p);
    }
    std::printf("},\n");
  }
  return 0;
}
