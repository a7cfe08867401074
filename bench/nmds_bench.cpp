// Non-metric scaling and principal coordinates of community tables: "Compute"
// of the non-metric scaling window (eleven runs, 2D, Bray-Curtis, on all
// cores) on 200, 500 and 2000 rows of 30 species, and the principal coordinates of
// 2000 rows (Euclidean, c = 2). The table is a coenocline, the same formula
// in the peer script (nmds_bench.R: vegan::metaMDS, MASS::isoMDS, cmdscale).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/nmds.h>
#include <analyses/ordination/pco.h>
#include <numerics/distances.h>
#include <numerics/runtimerandom.h>

namespace {

// Species j peaks at 10 j / N along a gradient that row i samples at 10 i / M.
vemra::TarrayDD coenocline(std::int32_t M, std::int32_t N) {
  vemra::TarrayDD x(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double t = 10.0 * i / M - 10.0 * j / N;
      x[i][j] = std::floor(20 * std::exp(-t * t / 4) + 3 * (1 + std::sin(0.7 * i * j)));
    }
  return x;
}

void BM_NmdsCompute(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const std::int32_t N = 30;
  const vemra::TarrayDD x = coenocline(M, N);
  for (auto _ : state) {
    vemra::TarrayDD d;
    std::int32_t err = 0;
    vemra::distbraycurtis(x, d, M, N, err, true);
    vemra::setruntimeseed(1);
    const vemra::Tnmdsresult r = vemra::nmds(d, M, 2, vemra::TarrayDD(), 0, x, N);
    benchmark::DoNotOptimize(r.beststress);
  }
}
BENCHMARK(BM_NmdsCompute)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Pcoa(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const std::int32_t N = 30;
  const vemra::TarrayDD x = coenocline(M, N);
  for (auto _ : state) {
    vemra::TarrayDD d;
    std::int32_t err = 0;
    vemra::disteuclidean(x, d, M, N, err);
    vemra::Tpcoresult r;
    benchmark::DoNotOptimize(vemra::principalcoordinates(d, M, N, 2, r));
  }
}
BENCHMARK(BM_Pcoa)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
