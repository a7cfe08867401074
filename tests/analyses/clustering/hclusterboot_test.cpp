#include <analyses/clustering/hclusterboot.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>

#include <numerics/distfailures.h>
#include <numerics/interrupt.h>
#include <numerics/random.h>

#include "../../support/drawingruns.h"

namespace vemra {
namespace {

// Negated Euclidean distances between the rows of x.
bool bootnegeuclid(const TarrayDD& x, TarrayDD& S, std::int32_t&) {
  const auto M = static_cast<std::int32_t>(x.length() - 1), N = static_cast<std::int32_t>(x.cols() - 1);
  S.setlength(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) {
      double s = 0;
      for (std::int32_t k = 1; k <= N; ++k) s += (x[i][k] - x[j][k]) * (x[i][k] - x[j][k]);
      S[i][j] = -std::sqrt(s);
    }
  return true;
}

class Hclusterboot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937 gen(5);
    std::normal_distribution<double> z(0, 1);
    data.setlength(M + 1, N + 1);
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= N; ++j) data[i][j] = z(gen) + (i <= M / 2 ? 3.0 : 0.0);
    TarrayDD S;
    std::int32_t err = 0;
    bootnegeuclid(data, S, err);
    tree = makeleaves(M, 0);
    ASSERT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, tree, Tclusterconstraint::none));
  }
  Tbootstrapcount run(Tclustertree& t, bool parallel, const Treplicatebuilder& build = bootnegeuclid) {
    seedrandom(7);
    return clusterbootstrap(t, data, M, N, Tclusterbootoptions{Tclusteralgorithm::upgma, {}, {}, 0, {}}, build, 250, {},
                            parallel);
  }
  static constexpr std::int32_t M = 20, N = 6;
  TarrayDD data;
  Tclustertree tree;
};

TEST_F(Hclusterboot, ParallelEqualsSequentialAndRootIsAlwaysRecovered) {
  Tclustertree one = tree, many = tree;
  EXPECT_EQ(run(one, false).completed, 250);
  const double nextsequential = randomuniform();
  EXPECT_EQ(run(many, true).completed, 250);
  EXPECT_EQ(randomuniform(), nextsequential);
  for (std::size_t n = 0; n < tree.nodes.size(); ++n) EXPECT_EQ(one.nodes[n].numrep, many.nodes[n].numrep);
  EXPECT_EQ(many.nodes[many.root].numrep, 250);
  // The two halves of the data are far apart: their clusters come back in
  // nearly every replicate, while some inner node does not.
  std::int32_t low = 250;
  for (const Tclusternode& n : many.nodes)
    if (!n.isleaf()) low = std::min(low, n.numrep);
  EXPECT_LT(low, 250);
}

// The third replicate fails; run in parallel, the bootstrap stops at the same
// replicate and leaves the generator where the sequential loop leaves it. The
// failure of its build comes back with the count.
TEST_F(Hclusterboot, StopsAtTheFirstFailingReplicate) {
  int calls = 0;
  TarrayDD third;
  Tclustertree one = tree;
  EXPECT_EQ(run(one, false,
                [&](const TarrayDD& x, TarrayDD& S, std::int32_t& err) {
                  if (++calls == 3) third = x;
                  return calls != 3 && bootnegeuclid(x, S, err);
                })
                .completed,
            2);
  EXPECT_EQ(one.nodes[one.root].numrep, 2);
  const double nextsequential = randomuniform();

  auto isthird = [&](const TarrayDD& x) {
    for (std::int32_t i = 1; i <= M; ++i)
      for (std::int32_t j = 1; j <= N; ++j)
        if (x[i][j] != third[i][j]) return false;
    return true;
  };
  Tclustertree many = tree;
  const Tbootstrapcount count = run(many, true, [&](const TarrayDD& x, TarrayDD& S, std::int32_t& err) {
    if (!isthird(x)) return bootnegeuclid(x, S, err);
    err = distfailurecode(Tdistfailure::jukescantor);
    return false;
  });
  EXPECT_EQ(count.completed, 2);
  EXPECT_EQ(count.err, distfailurecode(Tdistfailure::jukescantor));
  EXPECT_EQ(many.nodes[many.root].numrep, 2);
  EXPECT_EQ(randomuniform(), nextsequential);
}

// A stop asked for while the first replicate builds ends a bootstrap of 1000
// replicates within the block under way (one by one: at that replicate's
// clustering), with the check's exception.
TEST_F(Hclusterboot, AStopEndsItWithinTheBlockUnderWay) {
  struct Tstopped {};
  for (const bool parallel : {false, true}) {
    std::atomic<bool> stopasked = false;
    std::atomic<int> builds = 0;
    const Tinterruptscope stop([&stopasked] {
      if (stopasked) throw Tstopped();
    });
    Tclustertree t = tree;
    seedrandom(7);
    EXPECT_THROW(clusterbootstrap(
                     t, data, M, N, Tclusterbootoptions{Tclusteralgorithm::upgma, {}, {}, 0, {}},
                     [&](const TarrayDD& x, TarrayDD& S, std::int32_t& err) {
                       ++builds;
                       stopasked = true;
                       return bootnegeuclid(x, S, err);
                     },
                     1000, {}, parallel),
                 Tstopped)
        << (parallel ? "parallel" : "one by one");
    EXPECT_LE(builds, parallel ? 100 : 1) << (parallel ? "parallel" : "one by one");
  }
}

// A failing replicate rewinds the bootstrap's own generator only: another
// run that draws while the bootstrap's replicate is out draws as it does
// alone, and the bootstrap ends where it ends alone.
TEST_F(Hclusterboot, ItsRewindLeavesTheDrawsOfAnotherRunAlone) {
  int calls = 0;
  const auto failthird = [&calls](const std::function<void()>& meanwhile) {
    calls = 0;
    return [&calls, meanwhile](const TarrayDD& x, TarrayDD& S, std::int32_t& err) {
      if (++calls != 3) return bootnegeuclid(x, S, err);
      meanwhile();
      return false;
    };
  };
  Tclustertree one = tree;
  ASSERT_EQ(run(one, false, failthird([] {})).completed, 2);
  const Trandomposition endalone = randomposition();
  const std::vector<double> alone = test::seededdraws();

  test::Tpause otherpause, bootpause;
  test::Tdrawingrun other, boot;
  std::vector<double> drawn;
  ASSERT_TRUE(other.start([&] { drawn = test::seededdraws([&] { otherpause.arrive(); }); }));
  otherpause.waitarrived();
  std::int32_t completed = 0;
  Trandomposition end;
  Tclustertree many = tree;
  ASSERT_TRUE(boot.start([&] {
    completed = run(many, false, failthird([&] { bootpause.arrive(); })).completed;
    end = randomposition();
  }));
  bootpause.waitarrived();
  otherpause.resume();
  ASSERT_TRUE(other.waithandback());
  bootpause.resume();
  ASSERT_TRUE(boot.waithandback());
  EXPECT_EQ(drawn, alone);
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(end == endalone);
}

}  // namespace
}  // namespace vemra
