#include "decisiontree.h"

#include <algorithm>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>

namespace vemra {

namespace {

Tgrowoptions decisiontreegrowing(const Tdecisiontreeoptions& options) {
  return {options.min_samples_split, options.maxdepth, 0};
}

Tclasstree prunedwith(Ttreegrower& grower, const std::vector<std::int32_t>& rows, double alpha) {
  Tclasstree tree = grower.grow(rows, static_cast<std::int32_t>(rows.size()));
  prunetree(tree, alpha);
  return tree;
}

}  // namespace

Tclasstree prunedtree(const Ttreedata& data, const std::vector<std::int32_t>& rows,
                      const Tdecisiontreeoptions& options) {
  Ttreegrower grower(data, decisiontreegrowing(options));
  return prunedwith(grower, rows, options.alpha);
}

Tdecisiontree decisiontree(const Tmyarray& a, const Tdecisiontreeoptions& options, bool parallel) {
  const Ttreedata data = treedata(a);
  const Tclassifierrows rows = classifierrows(a);
  Tdecisiontree result;
  result.onetree = prunedtree(data, rows.training, options);
  result.misclassification = result.onetree.nodes[0].RT;

  // Each left-out row's tree is independent of the others: grown in any
  // order, the hits are the same. The trees go in blocks of 8, each block
  // grown by one grower on one thread.
  const auto T = static_cast<std::int64_t>(rows.training.size());
  std::vector<char> hit(static_cast<std::size_t>(T), 0);
  constexpr std::int64_t block = 8;
  parallelfor(
      0, (T - 1) / block,
      [&](std::int64_t b) {
        checkinterrupt();  // a stop asked for ends the jackknife between blocks
        Ttreegrower grower(data, decisiontreegrowing(options));
        std::vector<std::int32_t> others;
        for (std::int64_t j = b * block; j < std::min(T, (b + 1) * block); ++j) {
          others.clear();
          for (std::int64_t k = 0; k < T; ++k)
            if (k != j) others.push_back(rows.training[k]);
          const Tclasstree tree = prunedwith(grower, others, options.alpha);
          const std::int32_t row = rows.training[j];
          hit[j] = classify(tree, data, row).group == data.group[row];
        }
      },
      parallel);
  std::int64_t hits = 0;
  for (const char h : hit) hits += h;
  result.jackknife = static_cast<double>(hits) * 100.0 / static_cast<double>(T);

  for (const std::int32_t row : rows.unknown) {
    const Tclassprob c = classify(result.onetree, data, row);
    result.classifications.push_back({row, c.group, c.prob});
  }
  return result;
}

}  // namespace vemra
