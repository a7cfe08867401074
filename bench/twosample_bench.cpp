// The two-sample tests window's background task with every number box at
// 9999: on 13 + 13 values (three exact enumerations of C(26, 13) =
// 10,400,600 splits: t, F and Mann-Whitney) and on 2000 + 2000 values; the
// t tab alone with 999,999 bootstrap replicates and permutations. Peer:
// twosample_bench.py (SciPy).

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/univariate/twosampletests.h>
#include <numerics/random.h>

namespace {

vemra::Ttwosamples samples(int n) {
  vemra::Ttwosamples s;
  s.name1 = QStringLiteral("x");
  s.name2 = QStringLiteral("y");
  s.n1 = s.n2 = n;
  s.vec1.setlength(n + 1);
  s.vec2.setlength(n + 1);
  for (int k = 1; k <= n; ++k) {
    s.vec1[k] = 10.0 + std::sin(k * 0.7) * 3.0 + (k % 7) * 0.25;
    s.vec2[k] = 10.8 + std::cos(k * 1.3) * 2.0 + (k % 5) * 0.3;
  }
  return s;
}

// The computation of one tab, in tab order.
void runtab(int tab, const vemra::Ttwosamples& s, const vemra::Ttwosampleoptions& o) {
  switch (tab) {
    case 0: benchmark::DoNotOptimize(vemra::ttests(s, o)); break;
    case 1: benchmark::DoNotOptimize(vemra::Ftests(s, o)); break;
    case 2: benchmark::DoNotOptimize(vemra::mannwhit(s, o.mwpermN, o.parallel)); break;
    case 3: benchmark::DoNotOptimize(vemra::moodtests(s)); break;
    case 4: benchmark::DoNotOptimize(vemra::kstests(s, o)); break;
    case 5: benchmark::DoNotOptimize(vemra::adtest(s)); break;
    case 6: benchmark::DoNotOptimize(vemra::eppstest(s)); break;
    default: benchmark::DoNotOptimize(vemra::cvartests(s, o)); break;
  }
}

void BM_Task(benchmark::State& state) {
  const vemra::Ttwosamples s = samples(static_cast<int>(state.range(0)));
  const vemra::Ttwosampleoptions o;  // every box 9999
  vemra::seedrandom(1);
  for (auto _ : state)
    for (int tab = 0; tab < 8; ++tab) runtab(tab, s, o);
}
BENCHMARK(BM_Task)->Arg(13)->Arg(2000)->Unit(benchmark::kMillisecond);

// Each tab's procedure alone on 2000 + 2000 values, in tab order.
void BM_Tab(benchmark::State& state) {
  const vemra::Ttwosamples s = samples(2000);
  const vemra::Ttwosampleoptions o;
  vemra::seedrandom(1);
  for (auto _ : state) runtab(static_cast<int>(state.range(0)), s, o);
}
BENCHMARK(BM_Tab)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// One enumeration each, 13 + 13 values.
void BM_Exact(benchmark::State& state) {
  const vemra::Ttwosamples s = samples(13);
  for (auto _ : state) {
    if (state.range(0) == 0) benchmark::DoNotOptimize(vemra::exactttest(s));
    if (state.range(0) == 1) benchmark::DoNotOptimize(vemra::exactftest(s));
    if (state.range(0) == 2) benchmark::DoNotOptimize(vemra::mannwhit(s, 0));
  }
}
BENCHMARK(BM_Exact)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TtabMillion(benchmark::State& state) {
  const vemra::Ttwosamples s = samples(13);
  vemra::Ttwosampleoptions o;
  o.tbootN = o.tpermN = 999999;
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::ttests(s, o));
}
BENCHMARK(BM_TtabMillion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
