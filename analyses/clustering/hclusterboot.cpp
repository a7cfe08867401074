#include "hclusterboot.h"

#include <algorithm>
#include <map>

#include <numerics/random.h>

namespace vemra {

namespace {

// The sorted leaf rows of every merged node, by node.
std::map<std::vector<std::int32_t>, std::int32_t> bootgroups(const Tclustertree& tree) {
  std::map<std::vector<std::int32_t>, std::int32_t> groups;
  for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
    if (tree.nodes[n].isleaf()) continue;
    std::vector<std::int32_t> rows;
    for (std::int32_t leaf : leavesinorder(tree, static_cast<std::int32_t>(n))) rows.push_back(tree.nodes[leaf].indx);
    std::sort(rows.begin(), rows.end());
    groups.emplace(std::move(rows), static_cast<std::int32_t>(n));
  }
  return groups;
}

}  // namespace

std::int32_t clusterbootstrap(Tclustertree& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                              const Tclusterbootoptions& options, const Tsimilaritybuilder& build,
                              std::int32_t bootn, const std::function<void(int)>& progress) {
  for (Tclusternode& n : tree.nodes) n.numrep = 0;
  const auto groups = bootgroups(tree);
  TarrayDD sample = data;
  std::int32_t completed = 0;
  for (std::int32_t j = 1; j <= bootn; ++j) {
    if (j % 100 == 0 && progress) progress(static_cast<int>((j - 1) * 100LL / bootn));
    for (std::int32_t i = 1; i <= N; ++i) {
      const auto c = static_cast<std::int32_t>(randomuniform() * N);
      for (std::int32_t r = 1; r <= M; ++r) sample[r][i] = data[r][c + 1];
    }
    Tclustertree rep = makeleaves(M, options.leaflevel, {}, {}, options.groups);
    bool ok = false;
    if (options.algorithm == Tclusteralgorithm::ward) {
      ok = wardcluster(sample, M, N, options.colmeans, rep);
    } else {
      TarrayDD S;
      ok = build(sample, S) && linkagecluster(options.algorithm, S, rep, options.constraint);
    }
    if (!ok) break;
    for (const auto& [rows, node] : bootgroups(rep)) {
      const auto found = groups.find(rows);
      if (found != groups.end()) ++tree.nodes[found->second].numrep;
    }
    ++completed;
  }
  return completed;
}

}  // namespace vemra
