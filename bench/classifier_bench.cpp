// Classifiers on data of three normal groups whose means differ in half the
// variables: the decision tree with its jackknife (501 trees) on 500 training
// rows of 10 variables, on one thread and on all cores; the random forest of
// 500 trees on 1000 training rows of 20 variables with 4 tried per split, in
// its two workers. Each has 20 "?" rows. Times are in milliseconds. Peers on
// the same machine: rpart with xval = 500 (classifier_bench.R) and
// scikit-learn's RandomForestClassifier (classifier_bench.py; randomForest is
// not installed here).

#include <benchmark/benchmark.h>

#include <analyses/clustering/decisiontree.h>
#include <analyses/clustering/randomforest.h>
#include <numerics/random.h>

namespace {

// Groups 1, 2, 3 in turn; variable j of group g has mean g for odd j, 0
// otherwise, standard deviation 1.5. The last 20 rows are "?".
vemra::Tmyarray benchgroups(std::int32_t n, std::int32_t d) {
  vemra::seedrandom(1);
  vemra::Tmyarray a;
  a.numrows = n + 20;
  a.numcolumns = d;
  a.arr = vemra::TarrayDD(a.numrows + 1, d + 1);
  a.group1nums = vemra::TarrayI(a.numrows + 1);
  a.numgroups = 1;
  a.numgroups1 = 3;
  a.group1names = {"1", "2", "3"};
  for (std::int32_t i = 1; i <= a.numrows; ++i) {
    const std::int32_t g = (i - 1) % 3 + 1;
    for (std::int32_t j = 1; j <= d; ++j) a.arr[i][j] = (j % 2 == 1 ? g : 0) + 1.5 * vemra::randomnormal();
    a.group1nums[i] = i <= n ? g : vemra::missinggroup;
  }
  return a;
}

void BM_Decisiontree(benchmark::State& state) {
  const vemra::Tmyarray a = benchgroups(500, 10);
  for (auto _ : state) {
    const vemra::Tdecisiontree t = vemra::decisiontree(a, {}, state.range(0) != 0);
    benchmark::DoNotOptimize(t.jackknife);
  }
}
BENCHMARK(BM_Decisiontree)->Arg(0)->Arg(1)->ArgName("parallel")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Randomforest(benchmark::State& state) {
  const vemra::Tforestinput in = vemra::forestinput(benchgroups(1000, 20), 4);
  for (auto _ : state) {
    const vemra::Tforest forest = vemra::randomforest(in, 500);
    benchmark::DoNotOptimize(vemra::forestvotes(in, forest).data());
  }
}
BENCHMARK(BM_Randomforest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
