// The elliptic Fourier windows' heavy work: the normalised coefficients of
// 1000 outlines of 500 points at 40 harmonics (on all cores, in blocks of
// 100 outlines), then the shape PCA of the 1000 x 160 coefficient matrix with
// B = 1000 bootstrap replicates. The peer (efa_bench.py) runs the NumPy
// transcription of tools/efa_reference.py, vectorised, and an SVD per
// resample.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include <analyses/morphometrics/efaoutlines.h>
#include <analyses/morphometrics/shapepca.h>
#include <numerics/runtimerandom.h>

namespace {

constexpr std::int32_t efabenchM = 1000, efabenchpoints = 500, efabenchharmonics = 40;

// Outline r: an ellipse with two wobbles whose phases and sizes vary by row.
vemra::TarrayDD efabenchoutlines() {
  vemra::TarrayDD xy(efabenchM + 1, 2 * efabenchpoints + 1);
  for (std::int32_t r = 1; r <= efabenchM; ++r)
    for (std::int32_t p = 1; p <= efabenchpoints; ++p) {
      const double t = 2 * std::numbers::pi * (p - 1) / efabenchpoints;
      const double radius = 1 + 0.1 * std::cos(3 * t + 0.01 * r) + 0.05 * std::sin(5 * t + 0.037 * r);
      xy[r][2 * p - 1] = (1 + 0.001 * r) * 1.5 * radius * std::cos(t);
      xy[r][2 * p] = radius * std::sin(t);
    }
  return xy;
}

void BM_EfaCoefficients(benchmark::State& state) {
  const vemra::TarrayDD xy = efabenchoutlines();
  for (auto _ : state) {
    vemra::Tefacoefficients c;
    benchmark::DoNotOptimize(vemra::efaoutlines(xy, efabenchM, efabenchpoints, efabenchharmonics, true, c));
  }
}
BENCHMARK(BM_EfaCoefficients)->Unit(benchmark::kMillisecond);

void BM_EfaPca(benchmark::State& state) {
  const vemra::TarrayDD xy = efabenchoutlines();
  vemra::Tshapepcaoptions o;
  o.bootn = 1000;
  o.progressevery = 1000;
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    vemra::Tefacoefficients c;
    vemra::efaoutlines(xy, efabenchM, efabenchpoints, efabenchharmonics, true, c);
    vemra::Tmyarray data;
    data.numrows = efabenchM;
    data.numcolumns = 4 * efabenchharmonics;
    data.arr = std::move(c.coeffs);
    data.group1nums = vemra::TarrayI(efabenchM + 1);
    data.colnames = vemra::efacoefficientnames(efabenchharmonics);
    benchmark::DoNotOptimize(vemra::shapepca(data, o));
  }
}
BENCHMARK(BM_EfaPca)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
