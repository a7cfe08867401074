#include "decisiontree.h"

#include <numerics/parallel.h>

namespace vemra {

Tclasstree prunedtree(const Ttreedata& data, const std::vector<std::int32_t>& rows,
                      const Tdecisiontreeoptions& options) {
  const Tgrowoptions grow{options.min_samples_split, options.maxdepth, 0};
  Tclasstree tree = growtree(data, rows, static_cast<std::int32_t>(rows.size()), grow);
  prunetree(tree, options.alpha);
  return tree;
}

Tdecisiontree decisiontree(const Tmyarray& a, const Tdecisiontreeoptions& options, bool parallel) {
  const Ttreedata data = treedata(a);
  const Tclassifierrows rows = classifierrows(a);
  Tdecisiontree result;
  result.onetree = prunedtree(data, rows.training, options);
  result.misclassification = result.onetree.nodes[0].RT;

  // Each left-out row's tree is independent of the others: grown in any
  // order, the hits are the same.
  const auto T = static_cast<std::int64_t>(rows.training.size());
  std::vector<char> hit(static_cast<std::size_t>(T), 0);
  parallelfor(
      0, T - 1,
      [&](std::int64_t j) {
        std::vector<std::int32_t> others;
        others.reserve(static_cast<std::size_t>(T - 1));
        for (std::int64_t k = 0; k < T; ++k)
          if (k != j) others.push_back(rows.training[k]);
        const Tclasstree tree = prunedtree(data, others, options);
        const std::int32_t row = rows.training[j];
        hit[j] = classify(tree, data, row).group == data.group[row];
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
