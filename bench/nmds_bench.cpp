// Non-metric scaling and principal coordinates of community tables: "Compute"
// of the non-metric scaling window (eleven runs, 2D, Bray-Curtis, on all
// cores) on 200, 500 and 2000 rows of 30 species; the same once (it takes a
// while; run it alone under /usr/bin/time -v for its peak memory) on the
// Euclidean distances of 3000 rows of 10 species not rounded to counts, and
// one run of those from a random start on one core; the principal coordinates
// of 2000 rows (Euclidean, c = 2). The table is a coenocline, the same formula
// in the peer script (nmds_bench.R: vegan::metaMDS, vegan::monoMDS,
// MASS::isoMDS, cmdscale).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/nmds.h>
#include <analyses/ordination/pco.h>
#include <numerics/distances.h>
#include <numerics/runtimerandom.h>

namespace {

// Species j peaks at 10 j / N along a gradient that row i samples at 10 i / M;
// counts (whole) or, without rounding down, abundances in which no two rows
// are alike.
vemra::TarrayDD coenocline(std::int32_t M, std::int32_t N, bool whole = true) {
  vemra::TarrayDD x(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double t = 10.0 * i / M - 10.0 * j / N;
      const double v = 20 * std::exp(-t * t / 4) + 3 * (1 + std::sin(0.7 * i * j));
      x[i][j] = whole ? std::floor(v) : v;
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
    vemra::distbraycurtis(x, d, M, N, err);
    vemra::setruntimeseed(1);
    const vemra::Tnmdsresult r = vemra::nmds(d, M, 2, vemra::TarrayDD(), 0, x, N);
    benchmark::DoNotOptimize(r.beststress);
  }
}
BENCHMARK(BM_NmdsCompute)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_NmdsEuclidean(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const std::int32_t N = 10;
  const vemra::TarrayDD x = coenocline(M, N, false);
  for (auto _ : state) {
    vemra::TarrayDD d;
    std::int32_t err = 0;
    vemra::disteuclidean(x, d, M, N, err);
    vemra::setruntimeseed(1);
    const vemra::Tnmdsresult r = vemra::nmds(d, M, 2, vemra::TarrayDD(), 0, x, N);
    benchmark::DoNotOptimize(r.beststress);
  }
}
BENCHMARK(BM_NmdsEuclidean)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One run from the first random start, beside monoMDS's one start.
void BM_NmdsOneRun(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const std::int32_t N = 10;
  const vemra::TarrayDD x = coenocline(M, N, false);
  vemra::TarrayDD d;
  std::int32_t err = 0;
  vemra::disteuclidean(x, d, M, N, err);
  const vemra::Tnmdsranks ranks = vemra::nmdsprep(d, M);
  vemra::setruntimeseed(1);
  const vemra::Tnmdsconfig start = vemra::nmdsrandomstart(M, 2);
  for (auto _ : state) {
    const vemra::Tnmdsrun run = vemra::nmdsrun(ranks, start);
    state.counters["steps"] = run.steps;
    benchmark::DoNotOptimize(run.stress);
  }
}
BENCHMARK(BM_NmdsOneRun)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Pcoa(benchmark::State& state) {
  const auto M = static_cast<std::int32_t>(state.range(0));
  const std::int32_t N = 30;
  const vemra::TarrayDD x = coenocline(M, N);
  for (auto _ : state) {
    vemra::TarrayDD d;
    std::int32_t err = 0;
    vemra::disteuclidean(x, d, M, N, err);
    benchmark::DoNotOptimize(vemra::principalcoordinates(d, M, N, 2));
  }
}
BENCHMARK(BM_Pcoa)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
