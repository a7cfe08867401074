// Rarefaction at full size: individual rarefaction of 10 samples of 300 taxa
// and about 99,000 individuals (step 100, about 1000 rows, both standard
// deviations), "Step by one" on one sample of about 20,000 individuals, Mao's
// tau of 300 taxa in 200 and 1000 samples, and shareholder quorum subsampling
// with 10^6 trials.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/diversity/rarefaction.h>
#include <analyses/diversity/samprarefaction.h>
#include <analyses/diversity/sqs.h>
#include <numerics/runtimerandom.h>

namespace {

// The same counts as rarefaction_bench.R:
// floor(1 + scale exp(-j / 60) (1 + 0.5 sin(j + s))), taxa j = 1..300.
vemra::TarrayDD rarebenchcounts(int samples, double scale) {
  vemra::TarrayDD t(301, samples + 1);
  for (int s = 1; s <= samples; ++s)
    for (int j = 1; j <= 300; ++j) t[j][s] = std::floor(1 + scale * std::exp(-j / 60.0) * (1 + 0.5 * std::sin(j + s)));
  return t;
}

void BM_Rarefaction(benchmark::State& state) {
  const vemra::TarrayDD t = rarebenchcounts(10, 1640);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::rarefaction(t, 300, 10, false));
}
BENCHMARK(BM_Rarefaction)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RarefactionStepByOne(benchmark::State& state) {
  const vemra::TarrayDD t = rarebenchcounts(1, 330);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::rarefaction(t, 300, 1, true));
}
BENCHMARK(BM_RarefactionStepByOne)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Taxon j occurs in sample i when (i * j * 7919) mod 100 < 100 exp(-j / 80),
// as in rarefaction_bench.R.
void BM_MaoTau(benchmark::State& state) {
  const int H = static_cast<int>(state.range(0));
  vemra::TarrayDD t(301, H + 1);
  for (int i = 1; i <= H; ++i)
    for (int j = 1; j <= 300; ++j) t[j][i] = (static_cast<long>(i) * j * 7919) % 100 < 100 * std::exp(-j / 80.0);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::samprarefaction(t, 300, H));
}
BENCHMARK(BM_MaoTau)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sqs(benchmark::State& state) {
  const vemra::TarrayDD t = rarebenchcounts(1, 800);
  vemra::TarrayD v(301);
  for (int j = 1; j <= 300; ++j) v[j] = t[j][1];
  vemra::Tsqsoptions o;
  o.trials = 1000000;
  vemra::setruntimeseed(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::sqssample(v, 300, o));
}
BENCHMARK(BM_Sqs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
