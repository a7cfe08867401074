// Neighbour joining: the tree of 2000 sequences of 500 sites from their
// Jukes-Cantor distances, and a 100-replicate column bootstrap of 200 such
// sequences (distances and joining of every replicate). The sequences evolve
// down a random tree: each copies an earlier one with 3 % of its sites
// redrawn. Peers on the same machine (nj_bench.R): ape::nj and
// ape::boot.phylo(..., B = 100).

#include <benchmark/benchmark.h>

#include <analyses/clustering/nj.h>
#include <numerics/distances.h>
#include <numerics/random.h>

namespace {

vemra::TarrayDD njbenchsequences(int m, int n) {
  vemra::seedrandom(7);
  vemra::TarrayDD x(m + 1, n + 1);
  for (int j = 1; j <= n; ++j) x[1][j] = 1 + static_cast<int>(4 * vemra::randomuniform());
  for (int i = 2; i <= m; ++i) {
    const int from = 1 + static_cast<int>((i - 1) * vemra::randomuniform());
    for (int j = 1; j <= n; ++j)
      x[i][j] = vemra::randomuniform() < 0.03 ? 1 + static_cast<int>(4 * vemra::randomuniform()) : x[from][j];
  }
  return x;
}

bool njbenchdistances(const vemra::TarrayDD& x, vemra::TarrayDD& d, std::int32_t& err) {
  const auto m = static_cast<std::int32_t>(x.length() - 1), n = static_cast<std::int32_t>(x.cols() - 1);
  vemra::distjukescantor(x, d, m, n, err);
  return err == 0;
}

void njbench(benchmark::State& state) {
  const int m = 2000, n = 500;
  const vemra::TarrayDD x = njbenchsequences(m, n);
  for (auto _ : state) {
    vemra::TarrayDD d;
    std::int32_t err = 0;
    njbenchdistances(x, d, err);
    vemra::Tnjtree tree = vemra::njleaves(m);
    benchmark::DoNotOptimize(vemra::neighjoin(tree, d, m, 0));
  }
}
BENCHMARK(njbench)->Unit(benchmark::kMillisecond)->Iterations(1);

void njbootbench(benchmark::State& state) {
  const int m = 200, n = 500;
  const vemra::TarrayDD x = njbenchsequences(m, n);
  vemra::TarrayDD d;
  std::int32_t err = 0;
  njbenchdistances(x, d, err);
  vemra::Tnjtree tree = vemra::njleaves(m);
  vemra::neighjoin(tree, d, m, 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(vemra::njbootstrap(tree, x, m, n, njbenchdistances, 0, 100, {}).completed);
}
BENCHMARK(njbootbench)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
