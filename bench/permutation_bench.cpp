// The one-way permutation tests of a community table: 500 rows of 50 taxa in
// 5 groups of 100, Bray-Curtis, 9999 permutations. ANOSIM and PERMANOVA main
// tests (distances, ranks or squares, permutations) and the whole window
// computations with their 10 pairwise tests; multivariate dispersion with its
// eigenanalysis of 500 rows. Each prints its statistic and p. Times are in
// seconds. Peer on the same machine: vegan's anosim, adonis2 and betadisper
// with permutest on the same table (permutation_bench.R).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include <analyses/multivariate_tests/anosim.h>
#include <analyses/multivariate_tests/permanova.h>
#include <analyses/multivariate_tests/permdisp.h>
#include <numerics/random.h>

namespace {

constexpr int benchrows = 500, benchtaxa = 50, benchgroups = 5, benchN = 9999;

// Counts from a formula (no generator, so the R script builds the same
// table): taxon j of row i in group g = (i - 1) mod 5 + 1 is
// floor(3 (1 + sin(1.3 j + 0.9 g)) + 8 (1 + sin(0.37 i + 0.7 j))).
vemra::Tmyarray communitytable() {
  vemra::Tmyarray a;
  a.numrows = benchrows;
  a.numcolumns = benchtaxa;
  a.numgroups1 = benchgroups;
  a.numgroups = 1;
  a.arr = vemra::TarrayDD(benchrows + 1, benchtaxa + 1);
  a.group1nums = vemra::TarrayI(benchrows + 1);
  for (int i = 1; i <= benchrows; ++i) {
    const int g = (i - 1) % benchgroups + 1;
    a.group1nums[i] = g;
    for (int j = 1; j <= benchtaxa; ++j) {
      a.arr[i][j] = std::floor(3.0 * (1.0 + std::sin(1.3 * j + 0.9 * g)) + 8.0 * (1.0 + std::sin(0.37 * i + 0.7 * j)));
    }
    a.rownames << QStringLiteral("r%1").arg(i);
  }
  for (int j = 1; j <= benchtaxa; ++j) a.datatypes << QStringLiteral("-");
  for (int g = 1; g <= benchgroups; ++g) a.group1names << QStringLiteral("g%1").arg(g);
  return a;
}

void BM_AnosimMain(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  vemra::Tanosim r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::anosimprepare(a, vemra::Tdistanceitem::braycurtis, nullptr, r);
    vemra::Tpermutationrun run;
    vemra::anosimpermute(r, benchN, run);
  }
  std::printf("ANOSIM R %.6f p %.4f\n", r.observed.R, r.p);
}

void BM_AnosimWithPairs(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::Tanosim r;
    vemra::anosimprepare(a, vemra::Tdistanceitem::braycurtis, nullptr, r);
    vemra::Tpermutationrun run, pairrun;
    vemra::anosimpermute(r, benchN, run);
    const vemra::Tpairwise pairs =
        vemra::anosimpairs(a, r.grouporg, r.ng, vemra::Tdistanceitem::braycurtis, benchN, nullptr, pairrun);
    benchmark::DoNotOptimize(pairs.pvals[2][1]);
  }
}

void BM_PermanovaMain(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  vemra::Tpermanova r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::permanovaprepare(a, vemra::Tdistanceitem::braycurtis, false, nullptr, r);
    vemra::Tpermutationrun run;
    vemra::permanovapermute(r, benchN, run);
  }
  std::printf("PERMANOVA F %.6f p %.4f\n", r.F, r.p);
}

void BM_PermanovaWithPairs(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::Tpermanova r;
    vemra::permanovaprepare(a, vemra::Tdistanceitem::braycurtis, false, nullptr, r);
    vemra::Tpermutationrun run, pairrun;
    vemra::permanovapermute(r, benchN, run);
    const vemra::Tpairwise pairs =
        vemra::permanovapairs(a, vemra::Tdistanceitem::braycurtis, false, benchN, nullptr, pairrun);
    benchmark::DoNotOptimize(pairs.pvals[2][1]);
  }
}

void BM_Permdisp(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  vemra::Tpermdisp r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::permdisp(a, vemra::Tdistanceitem::braycurtis, benchN, nullptr, {}, r);
  }
  std::printf("PERMDISP F %.6f p %.4f\n", r.anova.F, r.p);
}

BENCHMARK(BM_AnosimMain)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AnosimWithPairs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PermanovaMain)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PermanovaWithPairs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Permdisp)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
