// Correspondence analysis of a dense 2000 x 500 table of counts, and
// detrended correspondence analysis (detrending, 26 segments, four axes) of
// a sparse table of 1000 samples x 300 species with about 10 % positive
// cells. The peer figures are ca::ca or vegan::cca and vegan::decorana on
// tables of the same shapes (ca_dca_bench.R).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/correspond.h>
#include <analyses/ordination/detrend.h>
#include <numerics/random.h>

namespace {

// Counts along one gradient: row i at position i / rows, column j with its
// optimum at j / columns; Poisson-like rounded abundances with 1 added, so
// that no row or column is empty.
vemra::TarrayDD cadensetable(std::int32_t rows, std::int32_t columns) {
  vemra::seedrandom(1);
  vemra::TarrayDD x(rows + 1, columns + 1);
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= columns; ++j) {
      const double d = static_cast<double>(i) / rows - static_cast<double>(j) / columns;
      x[i][j] = std::nearbyint(20 * std::exp(-d * d / 0.02) + 3 * vemra::randomuniform()) + 1;
    }
  return x;
}

// Species by samples (as the window hands it over): about 10 % of the cells
// positive, in a band along the gradient.
vemra::TarrayDD dcasparsetable(std::int32_t samples, std::int32_t species) {
  vemra::seedrandom(2);
  vemra::TarrayDD x(species + 1, samples + 1);
  for (std::int32_t i = 1; i <= samples; ++i)
    for (std::int32_t j = 1; j <= species; ++j) {
      const double d = static_cast<double>(i) / samples - static_cast<double>(j) / species;
      if (std::fabs(d) < 0.05 + 0.02 * vemra::randomuniform())
        x[j][i] = std::nearbyint(1 + 10 * vemra::randomuniform());
    }
  return x;
}

void BM_Correspondence(benchmark::State& state) {
  const vemra::TarrayDD x = cadensetable(2000, 500);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::correspondence(x, 2000, 500));
}
BENCHMARK(BM_Correspondence)->Unit(benchmark::kMillisecond);

void BM_Detrended(benchmark::State& state) {
  const vemra::TarrayDD x = dcasparsetable(1000, 300);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::detrendedcorrespondence(x, 300, 1000, true, 26));
}
BENCHMARK(BM_Detrended)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
