// The calibration windows' heavy work: WA-PLS with 3 components on 150
// modern samples of 60 taxa and 50 downcore samples (leave-one-out, then the
// 2000-cycle bootstrap), and the squared chord dissimilarities among 1000
// modern samples of 100 taxa; each on one thread and on all cores. The data
// are made by formula so that the peer script (calibration_bench.py: the same
// WA-PLS in numpy, the dissimilarities by scipy's cdist) uses the same numbers.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/ordination/mat.h>
#include <analyses/ordination/wapls.h>
#include <numerics/runtimerandom.h>

namespace {

// Abundance of taxon i in sample r of n (both from 1) of m taxa: a bell along a gradient.
double calibrationbenchabundance(int r, int i, int n, int m) {
  const double x = static_cast<double>(r) / n, optimum = static_cast<double>(i) / m;
  return 1 + 40 * std::exp(-(x - optimum) * (x - optimum) / 0.02) + 2 * std::sin(0.7 * r + 1.3 * i) + 2;
}

void BM_WaplsLeaveOneOutAndBootstrap(benchmark::State& state) {
  const int nmod = 150, npal = 50, ntax = 60, ncomp = 3;
  const bool parallel = state.range(0) != 0;
  vemra::TarrayDD y(nmod + npal + 1, ntax + 1);
  vemra::TarrayD x(nmod + 1);
  for (int r = 1; r <= nmod + npal; ++r) {
    const int position = r <= nmod ? r : (r - nmod) * 3 - 1;
    if (r <= nmod) x[r] = 2 + 25.0 * r / nmod;
    for (int i = 1; i <= ntax; ++i) y[r][i] = calibrationbenchabundance(position, i, nmod, ntax);
  }
  for (auto _ : state) {
    vemra::setruntimeseed(1);
    const vemra::Twaplsresult fit = vemra::waplsanalysis(y, x, nmod, npal, ntax, ncomp, {}, parallel);
    const vemra::Twaplsbootstrap boot =
        vemra::waplsbootstrap(y, x, nmod, npal, ntax, ncomp, vemra::waplscycles, {}, parallel);
    if (!fit.refusal.isEmpty() || boot.singular) state.SkipWithError("singular fit");
    benchmark::DoNotOptimize(boot.rmsep);
  }
}
BENCHMARK(BM_WaplsLeaveOneOutAndBootstrap)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MatSquaredChord(benchmark::State& state) {
  const int nmod = 1000, ntax = 100;
  const bool parallel = state.range(0) != 0;
  vemra::TarrayDD p(nmod + 1, ntax + 1);
  for (int r = 1; r <= nmod; ++r) {
    double total = 0;
    for (int i = 1; i <= ntax; ++i) total += p[r][i] = calibrationbenchabundance(r, i, nmod, ntax);
    for (int i = 1; i <= ntax; ++i) p[r][i] /= total;
  }
  for (auto _ : state) {
    const vemra::TarrayDD d = vemra::matdissimilarities(vemra::Tmatmeasure::sqrdchord, p, nmod, p, nmod, ntax, parallel);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_MatSquaredChord)->ArgName("parallel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
