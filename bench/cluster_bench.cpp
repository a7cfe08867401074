// Hierarchical clustering: the four algorithms on uniform random data of
// 4000 rows x 10 columns and of 8000 x 20 (the window's largest row count),
// negated Euclidean distances for the linkage algorithms and the data itself
// for Ward's method; and a 100-replicate UPGMA column bootstrap on 500 rows x
// 20 columns. Peers on the same machine: stats::hclust and a pvclust-style
// bootstrap loop (cluster_bench.R), scipy's linkage (cluster_bench.py).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/clustering/hcluster.h>
#include <analyses/clustering/hclusterboot.h>
#include <numerics/random.h>

namespace {

vemra::TarrayDD clusterbenchdata(int m, int n) {
  vemra::seedrandom(3);
  vemra::TarrayDD x(m + 1, n + 1);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) x[i][j] = vemra::randomuniform();
  return x;
}

bool clusterbenchsimilarity(const vemra::TarrayDD& x, vemra::TarrayDD& S) {
  const auto m = static_cast<int>(x.length() - 1), n = static_cast<int>(x.cols() - 1);
  S.setlength(m + 1, m + 1);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= m; ++j) {
      double s = 0;
      for (int k = 1; k <= n; ++k) s += (x[i][k] - x[j][k]) * (x[i][k] - x[j][k]);
      S[i][j] = -std::sqrt(s);
    }
  return true;
}

void clusterbench(benchmark::State& state) {
  const auto algorithm = static_cast<vemra::Tclusteralgorithm>(state.range(0));
  const auto m = static_cast<int>(state.range(1)), n = static_cast<int>(state.range(2));
  const vemra::TarrayDD x = clusterbenchdata(m, n);
  vemra::TarrayDD S;
  clusterbenchsimilarity(x, S);
  const vemra::TarrayD means = vemra::varmeans(x, m, n);
  for (auto _ : state) {
    vemra::Tclustertree tree = vemra::makeleaves(m, 0);
    const bool ok = algorithm == vemra::Tclusteralgorithm::ward
                        ? vemra::wardcluster(x, m, n, means, tree)
                        : vemra::linkagecluster(algorithm, S, tree, vemra::Tclusterconstraint::none);
    benchmark::DoNotOptimize(ok);
  }
}
// 0 UPGMA, 1 single, 2 Ward, 3 complete; rows; columns
BENCHMARK(clusterbench)
    ->ArgsProduct({{0, 1, 2, 3}, {4000}, {10}})
    ->ArgsProduct({{0, 1, 2, 3}, {8000}, {20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void clusterbootbench(benchmark::State& state) {
  const int m = 500, n = 20;
  const vemra::TarrayDD x = clusterbenchdata(m, n);
  vemra::TarrayDD S;
  clusterbenchsimilarity(x, S);
  vemra::Tclustertree tree = vemra::makeleaves(m, 0);
  vemra::linkagecluster(vemra::Tclusteralgorithm::upgma, S, tree, vemra::Tclusterconstraint::none);
  for (auto _ : state) {
    const vemra::Tbootstrapcount done = vemra::clusterbootstrap(
        tree, x, m, n, vemra::Tclusterbootoptions{},
        [](const vemra::TarrayDD& s, vemra::TarrayDD& S, std::int32_t&) { return clusterbenchsimilarity(s, S); }, 100,
        {});
    benchmark::DoNotOptimize(done.completed);
  }
}
BENCHMARK(clusterbootbench)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
