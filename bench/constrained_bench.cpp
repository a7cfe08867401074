// Constrained ordinations with their permutation tests: CCA of 300 sites x 80
// species on 6 environmental variables with 999 permutations, and RDA of 300
// rows x 50 responses on 6 explanatory variables with its 999 permutations
// (the analysis and the test together). The peer figures are vegan's cca +
// anova.cca(permutations = 999, by = "axis") and rda + anova on the same
// shapes (constrained_bench.R).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/cca.h>
#include <analyses/ordination/rda.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace {

// M rows: M columns of environment (gradients plus noise), then P columns of
// responses along the first two gradients; counts when `counts` (Poisson-like
// rounded abundances, at least 1 in every row and column).
vemra::TmyarrayP constrainedselection(std::int32_t rows, std::int32_t M, std::int32_t P, bool counts) {
  auto a = std::make_unique<vemra::Tmyarray>();
  a->numrows = rows;
  a->numcolumns = M + P;
  a->arr = vemra::TarrayDD(rows + 1, M + P + 1);
  vemra::seedrandom(1);
  for (std::int32_t i = 1; i <= rows; ++i) {
    const double g1 = vemra::randomnormal(), g2 = vemra::randomnormal();
    for (std::int32_t k = 1; k <= M; ++k)
      a->arr[i][k] = (k % 2 ? g1 : g2) * (1.0 + 0.1 * k) + 0.5 * vemra::randomnormal() + 3.0;
    for (std::int32_t j = 1; j <= P; ++j) {
      const double optimum = -2.0 + 4.0 * j / P;
      const double v = 10.0 * std::exp(-0.5 * (g1 - optimum) * (g1 - optimum)) + std::fabs(g2) * (j % 3);
      a->arr[i][M + j] = counts ? std::nearbyint(v + 1.0 + 2.0 * vemra::randomuniform()) : v + vemra::randomnormal();
    }
  }
  for (std::int32_t c = 1; c <= M + P; ++c) a->colnames << QStringLiteral("c%1").arg(c);
  for (std::int32_t i = 1; i <= rows; ++i) a->rownames << QStringLiteral("r%1").arg(i);
  return a;
}

void BM_CcaWithTest(benchmark::State& state) {
  const vemra::TmyarrayP data = constrainedselection(300, 6, 80, true);
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    const vemra::Tccaresult r = vemra::canonicalcorrespondence(*data, 6, 0, nullptr);
    benchmark::DoNotOptimize(vemra::ccapermutationtest(r, 999, nullptr, state.range(0) != 0));
  }
}
BENCHMARK(BM_CcaWithTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RdaWithTest(benchmark::State& state) {
  const vemra::TmyarrayP data = constrainedselection(300, 6, 50, false);
  vemra::setruntimeseed(1);
  for (auto _ : state)
    benchmark::DoNotOptimize(vemra::redundancyanalysis(*data, 6, 0, 999, nullptr, state.range(0) != 0));
}
BENCHMARK(BM_RdaWithTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
