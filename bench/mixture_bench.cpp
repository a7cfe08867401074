// The mixture analysis fit: 100,000 values of 2,000 distinct values from four
// normal groups, G = 4, the ten EM starts on all cores and on one. Peer:
// mixture_bench.py (scikit-learn GaussianMixture, n_init = 10,
// init_params = "random").

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/curvefit/mixture.h>
#include <numerics/runtimerandom.h>

namespace {

vemra::TarrayD mixturebenchdata() {
  constexpr int n = 100000;
  vemra::TarrayD v(n + 1);
  const double centres[4] = {10, 25, 40, 60};
  for (int i = 1; i <= n; ++i) {
    // Twenty-five-ish steps either side of each centre, rounded to 0.04: about 1,850 distinct values.
    const double offset = std::sin(i * 0.7131) * 7 + std::cos(i * 1.913) * 5;
    v[i] = std::nearbyint((centres[i % 4] + offset) * 25) / 25;
  }
  return v;
}

void BM_MixtureFit(benchmark::State& state) {
  const vemra::TarrayD v = mixturebenchdata();
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    const vemra::Tmixturefit f = vemra::mixturefit(v, 100000, vemra::mixnormal, 4, state.range(0) != 0);
    benchmark::DoNotOptimize(f.logl);
  }
}
BENCHMARK(BM_MixtureFit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
