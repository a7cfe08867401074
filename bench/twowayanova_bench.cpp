// The two-way ANOVA at a large size: 200,000 values in a 12 x 12 layout with
// unequal cell counts (the two effect-coded regressions), and the interaction
// view of Tukey's comparisons, 1,584 studentized-range probabilities spread
// over the cores.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/univariate/twowayanova.h>
#include <analyses/univariate/twowayposthoc.h>

namespace {

// Cell (a, b) of row k; a few cells get more rows, so the layout is unbalanced.
vemra::TmyarrayP layout(int n, int levels) {
  auto r = std::make_unique<vemra::Tmyarray>();
  r->numrows = n;
  r->numcolumns = 1;
  r->numgroups = 2;
  r->arr.setlength(n + 1, 2);
  r->group1nums.setlength(n + 1);
  r->group2nums.setlength(n + 1);
  for (int k = 1; k <= n; ++k) {
    const int a = (k * 7) % levels + 1, b = (k * 13 + k / 97) % levels + 1;
    r->group1nums[k] = a;
    r->group2nums[k] = b;
    r->arr[k][1] = 50 + 0.3 * a - 0.2 * b + 0.05 * a * b + std::sin(k * 0.37) * 2;
  }
  r->numgroups1 = r->numgroups2 = levels;
  return r;
}

void BM_TwowayAnova(benchmark::State& state) {
  const vemra::TmyarrayP data = layout(200000, 12);
  for (auto _ : state) {
    const vemra::Ttwowayanova t = vemra::twoanova(*data, vemra::Ttwowaydesign::fixedeffects);
    benchmark::DoNotOptimize(t.AB.ss);
  }
}
BENCHMARK(BM_TwowayAnova)->Unit(benchmark::kMillisecond);

void BM_TukeyInteractions(benchmark::State& state) {
  const vemra::TmyarrayP data = layout(200000, 12);
  const vemra::Ttwowayanova t = vemra::twoanova(*data, vemra::Ttwowaydesign::fixedeffects);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::tukeycells(t).size());
}
BENCHMARK(BM_TukeyInteractions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
