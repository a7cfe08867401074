// The stop check of long computations: installed per thread, nested, out of
// the way while it runs, and back after it has thrown.

#include <gtest/gtest.h>

#include <thread>

#include <numerics/interrupt.h>

namespace vemra {
namespace {

struct Tcheckthrew {};

TEST(Interruptscope, InstallsNestsAndStaysOutOfItsOwnWay) {
  EXPECT_FALSE(interruptible());
  checkinterrupt();  // nothing installed: nothing happens
  int outer = 0, inner = 0;
  {
    const Tinterruptscope scope([&] {
      ++outer;
      EXPECT_FALSE(interruptible());  // work started by the check runs uninterrupted
      checkinterrupt();
    });
    EXPECT_TRUE(interruptible());
    checkinterrupt();
    EXPECT_EQ(outer, 1);
    {
      const Tinterruptscope nested([&] { ++inner; });
      checkinterrupt();
      const Tinterruptscope none({});
      EXPECT_FALSE(interruptible());
      checkinterrupt();
    }
    checkinterrupt();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);
    // Another thread has no check of its own.
    bool elsewhere = true;
    std::thread([&elsewhere] { elsewhere = interruptible(); }).join();
    EXPECT_FALSE(elsewhere);
  }
  EXPECT_FALSE(interruptible());
}

TEST(Interruptscope, ACheckThatThrowsStaysInstalled) {
  int calls = 0;
  const Tinterruptscope scope([&calls] {
    ++calls;
    throw Tcheckthrew{};
  });
  EXPECT_THROW(checkinterrupt(), Tcheckthrew);
  EXPECT_TRUE(interruptible());
  EXPECT_THROW(checkinterrupt(), Tcheckthrew);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace vemra
