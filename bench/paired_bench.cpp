// The paired tests window's background task on 22 pairs: the exact
// permutation test and the exact Wilcoxon test over 2^22 sign patterns each,
// 99,999 Monte Carlo rounds and the Bayes factor's 531,441 integrand
// evaluations; then each piece alone. And the repeated-measures window's
// pairwise Wilcoxon tests, exact for each of the 45 pairs of 10 treatments
// measured on 19 subjects. Peer: paired_bench.R.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/univariate/friedman.h>
#include <analyses/univariate/twosamplepaired.h>
#include <analyses/univariate/twosampletests.h>
#include <numerics/runtimerandom.h>
#include <numerics/signedrank.h>

namespace {

// 22 pairs whose differences have distinct sizes (no ties).
vemra::Tpairedsamples pairs() {
  vemra::Tpairedsamples s;
  s.name1 = QStringLiteral("before");
  s.name2 = QStringLiteral("after");
  s.n = 22;
  s.vec1.setlength(s.n + 1);
  s.vec2.setlength(s.n + 1);
  for (int k = 1; k <= s.n; ++k) {
    s.vec1[k] = 10.0 + std::sin(k * 0.7) * 3.0;
    s.vec2[k] = s.vec1[k] - (0.4 + 0.05 * k) * (k % 4 == 0 ? -1.0 : 1.0);
  }
  return s;
}

void BM_Task(benchmark::State& state) {
  const vemra::Tpairedsamples s = pairs();
  vemra::Tpairedoptions o;
  o.parallel = state.range(0) != 0;
  vemra::setruntimeseed(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::pairedtests(s, o));
}
BENCHMARK(BM_Task)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExactPermutation(benchmark::State& state) {
  const vemra::Tpairedsamples s = pairs();
  const vemra::TarrayD d = vemra::paireddifferences(s);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::exactpairedttest(d, s.n, true));
}
BENCHMARK(BM_ExactPermutation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SignedRank(benchmark::State& state) {
  const vemra::Tpairedsamples s = pairs();
  vemra::Tdifferences d(s.n);
  for (std::int32_t i = 1; i <= s.n; ++i) d.add(s.vec1[i], s.vec2[i]);
  const vemra::Tsignedranks r = vemra::signedranks(d);
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    if (state.range(0) == 0) benchmark::DoNotOptimize(vemra::signedrankexact(r));
    if (state.range(0) == 1) benchmark::DoNotOptimize(vemra::signedrankmontecarlo(r, 99999, true));
  }
}
BENCHMARK(BM_SignedRank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BayesFactor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vemra::bayesttest(3.1, 22, 21));
}
BENCHMARK(BM_BayesFactor)->Unit(benchmark::kMillisecond);

// 19 subjects under 10 treatments; every pair's differences are non-zero and
// of distinct sizes.
vemra::TarrayDD treatments() {
  vemra::TarrayDD x(20, 11);
  for (int i = 1; i <= 19; ++i)
    for (int j = 1; j <= 10; ++j) x[i][j] = 10.0 + std::sin(i * 1.3 + j * j * 0.37) * 3.0 + 0.05 * j;
  return x;
}

void BM_PairwiseWilcoxon(benchmark::State& state) {
  const vemra::TarrayDD x = treatments();
  for (auto _ : state) benchmark::DoNotOptimize(vemra::pairwilcoxons(x, 19, 10));
}
BENCHMARK(BM_PairwiseWilcoxon)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
