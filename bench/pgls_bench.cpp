// Phylogenetic GLS: the four log-likelihood profiles of Pagel's lambda (1001
// lambdas each) for 300 taxa on a random tree (taxon 1 beside it, as the
// parsimony window stores trees, so 300 complete rows take part). Peer on
// the same machine (pgls_bench.R): a 1001-point loop of nlme::gls with
// corPagel(lambda, fixed = TRUE) and method "ML" on ape::rcoal(300), which
// gives the residual profile alone.

#include <benchmark/benchmark.h>

#include <cmath>

#include <analyses/clustering/pgls.h>
#include <numerics/random.h>

namespace {

// Taxa first..last split at a random point, with random branch lengths.
vemra::nodeP pglsbenchtree(int first, int last, vemra::nodeP parent) {
  auto* n = new vemra::nodeT;
  n->parent = parent;
  n->branchlength = 0.1 + vemra::randomuniform();
  if (first == last) {
    n->taxon = first;
    return n;
  }
  const int split = first + static_cast<int>((last - first) * vemra::randomuniform());
  n->left = pglsbenchtree(first, split, n);
  n->right = pglsbenchtree(split + 1, last, n);
  return n;
}

void pglsbench(benchmark::State& state) {
  const int rows = 301;
  vemra::seedrandom(5);
  vemra::treeT tree;
  tree.root = new vemra::nodeT;
  tree.root->left = new vemra::nodeT;
  tree.root->left->taxon = 1;
  tree.root->left->parent = tree.root;
  tree.root->right = pglsbenchtree(2, rows, tree.root);
  vemra::TarrayDD data(rows + 1, 3);
  for (int r = 1; r <= rows; ++r) {
    data[r][1] = vemra::randomuniform();
    data[r][2] = data[r][1] + vemra::randomuniform();
  }
  const vemra::Tpglsrows r = vemra::pglsrows(data, rows);
  vemra::TarrayDD C;
  vemra::pglscovariance(tree, rows, r, C);
  for (auto _ : state) {
    vemra::Tpglsprofiles p;
    benchmark::DoNotOptimize(vemra::pglsprofiles(C, r, p));
  }
  vemra::freesubtree(tree.root);
}
BENCHMARK(pglsbench)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
