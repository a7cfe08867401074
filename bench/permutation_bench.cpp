// The one-way permutation tests of a community table: 500 rows of 50 taxa in
// 5 groups of 100, Bray-Curtis, 9999 permutations. ANOSIM and PERMANOVA main
// tests (distances, ranks or squares, permutations) and the whole window
// computations with their 10 pairwise tests; multivariate dispersion with its
// eigenanalysis of 500 rows; two-way PERMANOVA of the same rows in a crossed
// 5 x 4 design; the Mantel test of their Bray-Curtis distances against the
// Euclidean distances of 500 points; indicator species of the table. Each
// prints its statistic and p. Times are in seconds. Peer on the same
// machine: vegan's anosim, adonis2, betadisper with permutest and mantel, and
// the indicator values by their formula, on the same data
// (permutation_bench.R).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include <analyses/multivariate_tests/anosim.h>
#include <analyses/multivariate_tests/indval.h>
#include <analyses/multivariate_tests/mantel.h>
#include <analyses/multivariate_tests/permanova.h>
#include <analyses/multivariate_tests/permdisp.h>
#include <analyses/multivariate_tests/twowaypermanova.h>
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
    r = vemra::anosimprepare(a, vemra::Tdistanceitem::braycurtis, {});
    vemra::Tpermutationrun run;
    vemra::anosimpermute(r, benchN, run);
  }
  std::printf("ANOSIM R %.6f p %.4f\n", r.observed.R, r.p);
}

void BM_AnosimWithPairs(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::Tanosim r = vemra::anosimprepare(a, vemra::Tdistanceitem::braycurtis, {});
    vemra::Tpermutationrun run, pairrun;
    vemra::anosimpermute(r, benchN, run);
    const vemra::Tpairtests tests =
        vemra::anosimpairs(a, r.grouporg, r.ng, vemra::Tdistanceitem::braycurtis, benchN, {}, pairrun);
    benchmark::DoNotOptimize(tests.pairs.pvals[2][1]);
  }
}

void BM_PermanovaMain(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  vemra::Tpermanova r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    r = vemra::permanovaprepare(a, vemra::Tdistanceitem::braycurtis, false, {});
    vemra::Tpermutationrun run;
    vemra::permanovapermute(r, benchN, run);
  }
  std::printf("PERMANOVA F %.6f p %.4f\n", r.F, r.p);
}

void BM_PermanovaWithPairs(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::Tpermanova r = vemra::permanovaprepare(a, vemra::Tdistanceitem::braycurtis, false, {});
    vemra::Tpermutationrun run, pairrun;
    vemra::permanovapermute(r, benchN, run);
    const vemra::Tpairtests tests =
        vemra::permanovapairs(a, vemra::Tdistanceitem::braycurtis, false, benchN, {}, pairrun);
    benchmark::DoNotOptimize(tests.pairs.pvals[2][1]);
  }
}

void BM_Permdisp(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  vemra::Tpermdisp r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    r = vemra::permdisp(a, vemra::Tdistanceitem::braycurtis, benchN, {}, {});
  }
  std::printf("PERMDISP F %.6f p %.4f\n", r.anova.F, r.p);
}

// The table with a second factor, B = floor((i - 1) / 5) mod 4 + 1: 20 cells
// of 25 rows.
vemra::Tmyarray crossedtable() {
  vemra::Tmyarray a = communitytable();
  a.numgroups = 2;
  a.numgroups2 = 4;
  a.group2nums = vemra::TarrayI(benchrows + 1);
  for (int i = 1; i <= benchrows; ++i) a.group2nums[i] = (i - 1) / 5 % 4 + 1;
  for (int g = 1; g <= 4; ++g) a.group2names << QStringLiteral("h%1").arg(g);
  return a;
}

void BM_TwowayPermanova(benchmark::State& state) {
  const vemra::Tmyarray a = crossedtable();
  vemra::Ttwowaypermanova r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    r = vemra::twowaypermanova(a, vemra::Tdistanceitem::braycurtis, benchN, {}, {});
  }
  std::printf("Two-way PERMANOVA F %.6f %.6f %.6f p %.4f %.4f %.4f\n", r.A.F, r.B.F, r.AB.F, r.A.p, r.B.p, r.AB.p);
}

// Block 1 the table (Bray-Curtis), block 2 the points (cos(0.37 i) + i / 500,
// sin(0.11 i)) (Euclidean).
void BM_Mantel(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  std::vector<vemra::Tmantelblock> blocks(2);
  blocks[0] = {benchrows, benchtaxa, a.arr, a.datatypes};
  blocks[1] = {benchrows, 2, vemra::TarrayDD(benchrows + 1, 3), {QStringLiteral("-"), QStringLiteral("-")}};
  for (int i = 1; i <= benchrows; ++i) {
    blocks[1].data[i][1] = std::cos(0.37 * i) + i / 500.0;
    blocks[1].data[i][2] = std::sin(0.11 * i);
  }
  vemra::Tmantel r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    vemra::manteltest(blocks, {vemra::Tdistanceitem::braycurtis, vemra::Tdistanceitem::euclidean,
                               vemra::Tdistanceitem::euclidean},
                      benchN, {}, {}, r);
  }
  std::printf("Mantel r %.6f p %.4f\n", r.R, r.p);
}

void BM_Indval(benchmark::State& state) {
  const vemra::Tmyarray a = communitytable();
  vemra::Tindval r;
  for (auto _ : state) {
    vemra::seedrandom(1);
    r = vemra::indval(a);
  }
  std::printf("IndVal group 1 taxon 1 %.6f p %.4f\n", r.IV[1][1], r.p[1][1]);
}

BENCHMARK(BM_AnosimMain)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AnosimWithPairs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PermanovaMain)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PermanovaWithPairs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Permdisp)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TwowayPermanova)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Mantel)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Indval)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
