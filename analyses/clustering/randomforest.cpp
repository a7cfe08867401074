/*
 * Grows a forest of classification trees on random samples of the training rows and lets the trees
 * vote on the unknown rows. forestinput gathers what is read, randomforest splits the work between
 * two growforest calls, and forestvotes counts their trees together.
 */
#include "randomforest.h"

#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/truncate.h>

namespace vemra {

Tforestinput forestinput(const Tmyarray& a, std::int32_t m) {
  Tforestinput in;
  in.data = treedata(a);
  Tclassifierrows rows = classifierrows(a);
  in.trainrowslist = std::move(rows.training);
  in.unknown = std::move(rows.unknown);
  in.m = m;
  return in;
}

std::vector<Tclasstree> growforest(const Tforestinput& in, std::int32_t count,
                                   const std::function<void(int)>& progress, const std::function<void()>& check) {
  const auto N = static_cast<std::int32_t>(in.trainrowslist.size());
  Ttreegrower grower(in.data, {2, 9999, in.m});
  std::vector<Tclasstree> forest;
  forest.reserve(static_cast<std::size_t>(count));
  // The uniforms are filled from entry 1, the sample from 0, hence u[k + 1] below.
  TarrayD u(N + 1);
  std::vector<std::int32_t> sample(static_cast<std::size_t>(N));
  for (std::int32_t i = 0; i < count; ++i) {
    if (check) check();
    if (progress && i % 50 == 0) progress(static_cast<int>(static_cast<std::int64_t>(i) * 99 / count));
    // The sample's N uniforms in one go: no draw of the other worker falls
    // between them.
    randomuniforms(N, u);
    // Draws with replacement, so a row may occur repeatedly or not at all: with N = 10, a uniform
    // of 0.37 takes position 3.
    for (std::int32_t k = 0; k < N; ++k) sample[k] = in.trainrowslist[truncate(u[k + 1] * N)];
    Tclasstree tree = grower.grow(sample, N);
    tree.droprowlists();
    forest.push_back(std::move(tree));
  }
  return forest;
}

Tforest randomforest(const Tforestinput& in, std::int32_t T, const std::function<void(int)>& progress,
                     const std::function<void()>& worker1done, const std::function<void()>& check) {
  // An odd count gives worker 2 the extra tree: 101 splits into 50 and 51.
  const std::int32_t T1 = T / 2;
  const std::int32_t T2 = T - T1;
  Tforest forest;
  // The calling thread takes worker 1 and an idle thread of the run pool
  // worker 2; both have ended before anything leaves, even an exception: they
  // read in.
  parallelfor(0, 1, [&](std::int64_t worker) {
    if (worker == 1) {
      forest.forest2 = growforest(in, T2, {}, check);
      return;
    }
    forest.forest1 = growforest(in, T1, progress, check);
    if (worker1done) worker1done();
  });
  return forest;
}

std::vector<Tclassified> forestvotes(const Tforestinput& in, const Tforest& forest) {
  const std::int32_t G = in.data.G;
  const auto T = static_cast<double>(forest.forest1.size() + forest.forest2.size());
  std::vector<Tclassified> result;
  // Indexed by group number, with entry 0 unused.
  std::vector<double> votes(static_cast<std::size_t>(G) + 1);
  for (const std::int32_t row : in.unknown) {
    std::fill(votes.begin(), votes.end(), 0.0);
    for (const auto* trees : {&forest.forest1, &forest.forest2})
      for (const Tclasstree& tree : *trees) votes[classify(tree, in.data, row).group] += 1.0;
    const std::int32_t winner = firstlargest(votes.data(), G);
    // With 100 trees, 62 votes for the winner give 62 %.
    result.push_back({row, winner, votes[winner] * 100.0 / T});
  }
  return result;
}

}  // namespace vemra
