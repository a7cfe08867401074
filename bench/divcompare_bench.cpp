// The diversity comparisons at full size: the permutation test of two samples
// of 500 taxa and about 50,000 individuals each (9999 random tables);
// taxonomic distinctness of 5 samples of 200 taxa (about 2000 individuals
// each, three levels, 10,000 subsamples per sample); the profile bootstrap of
// one sample of about 100,000 individuals (2000 replicates, 100 orders).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <analyses/diversity/distinct.h>
#include <analyses/diversity/divcompare.h>
#include <analyses/diversity/divfamily.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace {

// The same counts as divcompare_bench.R: floor(1 + scale exp(-j / decay) (1 + 0.5 sin(j + s))).
vemra::TarrayDD divcomparebenchtable(int taxa, int samples, double scale, double decay) {
  vemra::TarrayDD t(taxa + 1, samples + 1);
  for (int s = 1; s <= samples; ++s)
    for (int j = 1; j <= taxa; ++j) t[j][s] = std::floor(1 + scale * std::exp(-j / decay) * (1 + 0.5 * std::sin(j + s)));
  return t;
}

void BM_DiversityPermutation(benchmark::State& state) {
  const vemra::TarrayDD t = divcomparebenchtable(500, 2, 500, 100);
  vemra::setruntimeseed(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::divcompare(t, 500, false));
}
BENCHMARK(BM_DiversityPermutation)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Distinctness(benchmark::State& state) {
  const vemra::TarrayDD t = divcomparebenchtable(200, 5, 45, 40);
  vemra::TarrayI genus(201), family(201), order(201);
  for (int j = 1; j <= 200; ++j) {
    genus[j] = (j - 1) / 4 + 1;
    family[j] = (j - 1) / 20 + 1;
    order[j] = (j - 1) / 60 + 1;
  }
  const auto w = vemra::distinctweights({&genus, &family, &order}, 200);
  const auto classes = vemra::distinctclasses({&genus, &family, &order}, 200);
  vemra::seedrandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(vemra::distinctness(t, 200, 5, w, classes));
}
BENCHMARK(BM_Distinctness)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProfileBootstrap(benchmark::State& state) {
  const vemra::TarrayDD t = divcomparebenchtable(300, 1, 1650, 60);
  vemra::setruntimeseed(1);
  for (auto _ : state) {
    vemra::TarrayDD lo, hi;
    vemra::divfamilybootstrap(t, 300, 1, lo, hi);
    benchmark::DoNotOptimize(lo);
  }
}
BENCHMARK(BM_ProfileBootstrap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
