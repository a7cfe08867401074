#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using TntFile = test::ForeignFile;

TEST_F(TntFile, ReadsTheXreadMatrix) {
  open(fixture(QStringLiteral("matrix.tnt")));
  EXPECT_EQ(sheet1()->rowcount(), 6);
  EXPECT_EQ(sheet1()->colcount(), 9);
  EXPECT_EQ(row(namerow, 4, 8), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(row(3, 1, 8), (QStringList{"Black", "Dot", "alpha", "0", "1", "?", "1", "0"}));
  EXPECT_EQ(row(5, 3, 8), (QStringList{"gamma", "0", "0", "0", "0", ""}));  // a short states word
}

TEST_F(TntFile, ATaxonBeyondTheEndIsNamedEof) {
  open(QStringLiteral("e.tnt"), "xread\nt\n2 2\na 01\n");
  EXPECT_EQ(column(namecol, 3, 4), (QStringList{"a", "EOF"}));
}

TEST_F(TntFile, MalformedCountsEndInAMessage) {
  expectabandoned(QStringLiteral("a.tnt"), "xread\nt\nx 2\n", "'x' is not a valid integer value");
  expectabandoned(QStringLiteral("b.tnt"), "xread\nt\n100000 100000\n", "Number of characters out of range: 100000");
  expectabandoned(QStringLiteral("c.tnt"), "xread 'a long title' 9 9\n", "'long' is not a valid integer value");
}

}  // namespace
}  // namespace vemra
