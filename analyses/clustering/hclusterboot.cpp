#include "hclusterboot.h"

#include <algorithm>
#include <map>

#include <numerics/interrupt.h>
#include <numerics/parallel.h>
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

Tbootstrapcount clusterbootstrap(Tclustertree& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                                 const Tclusterbootoptions& options, const Treplicatebuilder& build,
                                 std::int32_t bootn, const std::function<void(int)>& progress, bool parallel) {
  for (Tclusternode& n : tree.nodes) n.numrep = 0;
  const auto groups = bootgroups(tree);
  // Replicates one by one when the builder draws too, so that draws keep the sequential order.
  const std::int32_t block = parallel ? 100 : 1;
  TarrayD u(static_cast<std::ptrdiff_t>(block) * N + 1);
  Tbootstrapcount done;
  for (std::int32_t first = 1; first <= bootn; first += block) {
    const std::int32_t count = std::min(block, bootn - first + 1);
    for (std::int32_t j = first; j < first + count; ++j)
      if (j % 100 == 0 && progress) progress(static_cast<int>((j - 1) * 100LL / bootn));
    const Trandomposition beforeblock = randomposition();
    randomuniforms(count * N, u);
    // matched[r]: the original tree's nodes that replicate r recovers; failed[r] when it did not finish,
    // err[r] the failure of its build.
    std::vector<std::vector<std::int32_t>> matched(static_cast<std::size_t>(count));
    std::vector<char> failed(static_cast<std::size_t>(count), 0);
    std::vector<std::int32_t> err(static_cast<std::size_t>(count), 0);
    const auto replicate = [&](std::int64_t r) {
      TarrayDD sample(M + 1, N + 1);
      for (std::int32_t i = 1; i <= N; ++i) {
        const auto c = static_cast<std::int32_t>(u[1 + r * N + (i - 1)] * N);
        for (std::int32_t row = 1; row <= M; ++row) sample[row][i] = data[row][c + 1];
      }
      Tclustertree rep = makeleaves(M, options.leaflevel, {}, {}, options.groups);
      bool ok = false;
      if (options.algorithm == Tclusteralgorithm::ward) {
        ok = wardcluster(sample, M, N, options.colmeans, rep, false);
      } else {
        TarrayDD S;
        ok = build(sample, S, err[r]) && linkagecluster(options.algorithm, S, rep, options.constraint, false);
      }
      failed[r] = !ok;
      if (!ok) return;
      for (const auto& [rows, node] : bootgroups(rep)) {
        const auto found = groups.find(rows);
        if (found != groups.end()) matched[r].push_back(found->second);
      }
    };
    // A stop asked for ends the replicates under way at their clustering's
    // next check, and starts no further one.
    if (parallel) {
      parallelforreporting(0, count - 1, replicate, [](std::int64_t) { checkinterrupt(); });
    } else {
      for (std::int32_t r = 0; r < count; ++r) {
        checkinterrupt();
        replicate(r);
      }
    }
    for (std::int32_t r = 0; r < count; ++r) {
      if (failed[r]) {
        // The sequential loop drew no further than the failing replicate.
        setrandomposition(beforeblock);
        randomuniforms((r + 1) * N, u);
        done.err = err[r];
        return done;
      }
      for (std::int32_t node : matched[r]) ++tree.nodes[node].numrep;
      ++done.completed;
    }
  }
  return done;
}

}  // namespace vemra
