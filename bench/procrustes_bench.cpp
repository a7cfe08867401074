// Procrustes superimposition of many specimens: 1000 plane configurations of
// 30 landmarks (the plane fit runs its 1000 passes) and 300 configurations
// in space of 40 landmarks, with the window's default options. The
// specimens are a common outline with a different wobble, turn, size and
// position each, made by formula so that the peer script
// (procrustes_bench.R, a generalised Procrustes analysis in R) fits the
// same arrays.

#include <benchmark/benchmark.h>

#include <cmath>

#include <numerics/procrustes.h>

namespace {

// Specimen i, landmark k (both from 0), coordinate c.
double benchlandmark(int i, int k, int c, int N, int d) {
  const double t = 2 * M_PI * k / N;
  const double r = 1 + 0.3 * std::sin(3 * t) + 0.05 * std::sin(1.3 * i + 0.7 * k + c);
  const double p[3] = {r * std::cos(t), r * std::sin(t), d == 3 ? 0.5 * std::sin(2 * t) + 0.05 * std::cos(i + k) : 0};
  const double a = 0.37 * i, s = 1 + 0.5 * std::sin(0.1 * i);
  // a turn by a about z (and, in space, by a / 2 about x), scaled and shifted
  const double x = p[0] * std::cos(a) - p[1] * std::sin(a), y = p[0] * std::sin(a) + p[1] * std::cos(a);
  const double b = a / 2;
  const double q[3] = {x, y * std::cos(b) - p[2] * std::sin(b), y * std::sin(b) + p[2] * std::cos(b)};
  return s * q[c] + 3 * std::sin(i + c);
}

vemra::TarrayDD benchspecimens(int M, int N, int d) {
  vemra::TarrayDD x(M + 1, d * N + 1);
  for (int i = 0; i < M; ++i)
    for (int k = 0; k < N; ++k)
      for (int c = 0; c < d; ++c) x[i + 1][d * k + c + 1] = benchlandmark(i, k, c, N, d);
  return x;
}

void BM_Procrustes(benchmark::State& state) {
  const int M = static_cast<int>(state.range(0)), N = static_cast<int>(state.range(1));
  const int d = static_cast<int>(state.range(2));
  const vemra::TarrayDD x = benchspecimens(M, N, d);
  vemra::Tprocrustesoptions options;
  options.dims = d;
  for (auto _ : state) {
    const vemra::Tprocrustes p = vemra::procrustes(x, options);
    if (p.status != vemra::Tprocrustesstatus::ok) state.SkipWithError("fit failed");
    state.counters["passes"] = p.fit.passes;
    benchmark::DoNotOptimize(p.coords);
  }
}
BENCHMARK(BM_Procrustes)->Args({1000, 30, 2})->Args({300, 40, 3})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
