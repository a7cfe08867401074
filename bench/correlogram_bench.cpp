// The heavy correlograms: the Mantel correlogram (Bray-Curtis similarities,
// sub-diagonal means, cosine spectrum and the smoothed scalogram) of 2000
// rows x 50 columns, and the exact repetition-free autoassociation test of a
// sequence of 16 cells in four states (four each) and of 12 cells (three
// each). Times are in milliseconds. Peers on the same machine: R's vegan
// vegdist with sub-diagonal means (correlogram_bench.R) and a plain Python
// enumeration of the orderings at n = 12 (correlogram_bench.py).
//
// The autocorrelation of 100,000 values at its 50,000 lags (the
// Autocorrelation window's column); peer: R's acf with lag.max = 50,000
// (correlogram_bench.R), which uses the overall mean and variance where the
// window takes each lag's members apart, with the same amount of work.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include <analyses/timeseries/autoassoc.h>
#include <analyses/timeseries/correlogram.h>
#include <analyses/timeseries/mantelcorr.h>
#include <numerics/distancelist.h>

#include "communitymatrix.h"

namespace {

using namespace vemra;

void BM_mantelcorrelogram(benchmark::State& state) {
  const std::int32_t M = 2000, N = 50;
  const TarrayDD data = bench::communitymatrix(M, N, 0.3, false);
  for (auto _ : state) {
    TarrayDD cmat;
    std::int32_t err = 0;
    buildsimilarity(Tdistanceitem::braycurtis, data, cmat, M, N, err);
    const TarrayD r = mantelcorrelogram(cmat, M);
    const TarrayD specy = mantelspectrum(r, M / 2 + 1);
    const Tmantelscalogram arch = mantelscalogram(cmat, M);
    benchmark::DoNotOptimize(specy.data());
    benchmark::DoNotOptimize(arch.w2.data());
  }
}

// The sequence of the Python peer for n = 12; for n = 16 a fourth cell of
// each state follows.
void BM_exactautoassociation(benchmark::State& state) {
  const double twelve[] = {1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 1, 2};
  const double more[] = {4, 3, 2, 1};
  const auto n = static_cast<std::int32_t>(state.range(0));
  TarrayD vec(n + 1);
  for (std::int32_t j = 1; j <= n; ++j) vec[j] = j <= 12 ? twelve[j - 1] : more[j - 13];
  for (auto _ : state) {
    Tautoassociation a = autoassoc(vec, n);
    double totperm = 0;
    norep_perm(vec, n, a, totperm);
    benchmark::DoNotOptimize(a.pvec.data());
  }
}

void BM_autocorrelation(benchmark::State& state) {
  const std::int32_t n = 100000;
  TarrayD x(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = std::sin(i * 0.7) + 0.001 * i + (i % 7) * 0.1;
  for (auto _ : state) {
    TarrayD r;
    autocorr(x, n, r, n / 2);
    benchmark::DoNotOptimize(r.data());
  }
}

BENCHMARK(BM_autocorrelation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_mantelcorrelogram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_exactautoassociation)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
