/*
 * Reads small TNT matrices into the sheet and checks cells, sheet size and the messages for
 * malformed counts. Valid texts go through open, broken ones through expectabandoned, which is
 * given the exact message with file name and line.
 */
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
  // Five characters fill columns 4 to 8, so the sheet has 9 columns counted from 0.
  EXPECT_EQ(row(namerow, 4, 8), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(row(3, 1, 8), (QStringList{"Black", "Dot", "alpha", "0", "1", "?", "1", "0"}));
  EXPECT_EQ(row(5, 3, 8), (QStringList{"gamma", "0", "0", "0", "0", ""}));  // a short states word
}

TEST_F(TntFile, ATaxonBeyondTheEndIsNamedEof) {
  // The counts promise two taxa but one follows, so row 4 gets the name EOF.
  open(QStringLiteral("e.tnt"), "xread\nt\n2 2\na 01\n");
  EXPECT_EQ(column(namecol, 3, 4), (QStringList{"a", "EOF"}));
}

TEST_F(TntFile, MalformedCountsEndInAMessage) {
  expectabandoned(QStringLiteral("a.tnt"), "xread\nt\nx 2\n",
                  "\"a.tnt\", line 3: Number of characters is not a valid integer value: 'x'");
  expectabandoned(QStringLiteral("b.tnt"), "xread\nt\n100000 100000\n",
                  "\"b.tnt\", line 3: Number of characters out of range: 100000");
  expectabandoned(QStringLiteral("c.tnt"), "xread 'a long title' 9 9\n",
                  "\"c.tnt\", line 1: Number of characters is not a valid integer value: 'long'");
  expectabandoned(QStringLiteral("d.tnt"), "xread\nt\n", "\"d.tnt\", line 2: Number of characters missing");
  // A long value is cut to 24 characters before the dots.
  expectabandoned(QStringLiteral("e.tnt"), "xread\nt\n5 abcdefghijklmnopqrstuvwxyz0123456789\n",
                  "\"e.tnt\", line 3: Number of taxa is not a valid integer value: 'abcdefghijklmnopqrstuvwx...'");
}

}  // namespace
}  // namespace vemra
