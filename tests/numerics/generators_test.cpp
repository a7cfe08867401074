// A run's own generators: the thread that installs them draws from them
// alone, the process-wide states staying where they are, and the threads of
// its parallel work draw from them too.

#include <gtest/gtest.h>

#include <QMutex>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/generators.h>
#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

// count uniforms of the seeded generator and count runtime draws, in order.
std::vector<double> draws(int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(randomuniform());
    out.push_back(runtimerandom());
  }
  return out;
}

// Seeds both generators with 3 (the process-wide ones, or those installed).
void seedboth() {
  seedrandom(3);
  setruntimeseed(3);
}

TEST(Generators, AScopeDrawsFromItsStateAloneAndNullptrFromTheProcessWideOnes) {
  seedboth();
  const std::vector<double> stream = draws(4);
  seedboth();
  Trungenerators generators;
  std::vector<double> own, between;
  {
    const Tgeneratorscope drawing(&generators.state());
    own = draws(2);
    {
      const Tgeneratorscope outside(nullptr);
      between = draws(1);
    }
    const std::vector<double> more = draws(2);
    own.insert(own.end(), more.begin(), more.end());
  }
  EXPECT_EQ(own, stream);
  EXPECT_EQ(between, std::vector<double>(stream.begin(), stream.begin() + 2));
  EXPECT_EQ(draws(1), std::vector<double>(stream.begin() + 2, stream.begin() + 4));
  // The process-wide states were drawn from meanwhile: they stand.
  generators.handback();
  EXPECT_EQ(draws(1), std::vector<double>(stream.begin() + 4, stream.begin() + 6));
}

// Each way of spreading work over threads lends them the caller's
// generators: the pieces together draw the caller's stream, and the
// process-wide states stay where they are.
TEST(Generators, ParallelWorkDrawsFromTheCallersGenerators) {
  using Tspread = std::function<void(const std::function<void(std::int64_t)>&)>;
  const std::vector<std::pair<const char*, Tspread>> ways{
      {"parallelfor", [](const auto& piece) { parallelfor(0, 99, piece); }},
      {"parallelforreporting", [](const auto& piece) { parallelforreporting(0, 99, piece, [](std::int64_t) {}); }},
      {"runonpoolthread",
       [](const auto& piece) {
         runonpoolthread([&piece] {
           for (std::int64_t i = 0; i <= 99; ++i) piece(i);
         });
       }},
  };
  seedboth();
  std::vector<double> stream = draws(100);
  const std::vector<double> first(stream.begin(), stream.begin() + 2);
  std::sort(stream.begin(), stream.end());
  for (const auto& [name, spread] : ways) {
    seedboth();
    Trungenerators generators;
    std::vector<double> drawn;
    QMutex lock;
    {
      const Tgeneratorscope drawing(&generators.state());
      spread([&](std::int64_t) {
        const double u = randomuniform(), r = runtimerandom();
        const QMutexLocker hold(&lock);
        drawn.push_back(u);
        drawn.push_back(r);
      });
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, stream) << name;
    EXPECT_EQ(draws(1), first) << name;
  }
}

}  // namespace
}  // namespace vemra
