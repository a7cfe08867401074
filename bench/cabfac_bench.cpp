// Leave-one-out reconstruction of the CABFAC transfer function: 200 samples
// of 60 taxa, 4 factors, so 200 complete models (a 60 x 60 eigen-analysis, a
// varimax rotation and a 15 x 15 inversion each), on one thread and on all
// cores. The abundances and the environmental variable are made by formula
// so that the peer script (cabfac_bench.R, the same loop of eigen, varimax
// and lm.fit in R) fits the same data.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/cabfaccrossval.h>

namespace {

// Abundance of taxon i in sample r (both from 1): a bell along a gradient.
double benchabundance(int r, int i) {
  const double x = r / 200.0, optimum = i / 60.0;
  return 1 + 40 * std::exp(-(x - optimum) * (x - optimum) / 0.02) + 2 * std::sin(0.7 * r + 1.3 * i) + 2;
}

void BM_CabfacLeaveOneOut(benchmark::State& state) {
  const int M = 200, N = 60;
  const bool parallel = state.range(0) != 0;
  vemra::TarrayDD taxa(M + 1, N + 1);
  vemra::TarrayD env(M + 1);
  for (int r = 1; r <= M; ++r) {
    env[r] = 2 + 25.0 * r / M;
    for (int i = 1; i <= N; ++i) taxa[r][i] = benchabundance(r, i);
  }
  for (auto _ : state) {
    const vemra::Tcabfacreconstruction rec =
        vemra::cabfacreconstruct(vemra::Tcabfaccrossval::leaveoneout, taxa, env, vemra::TarrayD(), M, N, {}, parallel);
    if (!rec.refusal.isEmpty()) state.SkipWithError(rec.refusal.toStdString().c_str());
    benchmark::DoNotOptimize(rec.values);
  }
}
BENCHMARK(BM_CabfacLeaveOneOut)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
