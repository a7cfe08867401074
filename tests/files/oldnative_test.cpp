#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using OldNative = test::ForeignFile;

TEST_F(OldNative, CodesGiveTypesSymbolsAndColours) {
  open(fixture(QStringLiteral("old.dat")));
  Tgrid* g = sheet1();
  EXPECT_EQ(row(namerow, 4, 6), (QStringList{"Length", "Width", "with blank"}));
  EXPECT_EQ(row(typerow, 4, 6), (QStringList{"Ordinal", "-", "-"}));
  EXPECT_FALSE(g->headerpicture(4).isNull());
  EXPECT_TRUE(g->headerpicture(5).isNull());
  EXPECT_EQ(row(3, 1, 7), (QStringList{"Yellow", "Fill triang", "Sample1", "3.5", "", "a b", ""}));
  // "_7x": code 7 and an empty name, which the repair numbers.
  EXPECT_EQ(row(4, 1, 5), (QStringList{"Olive", "Dash", "2", "1", "2"}));
  EXPECT_EQ(row(5, 3, 4), (QStringList{"plain", ""}));  // a cell that begins with "." is empty
  EXPECT_EQ(g->rowcount(), 6);                          // lines + 2
}

TEST_F(OldNative, AByteOrderMarkSelectsUtf16) {
  open(fixture(QStringLiteral("oldutf16.dat")));
  EXPECT_EQ(row(3, 3, 4), (QStringList{QString::fromUtf8("µm"), "1"}));
  EXPECT_EQ(sheet1()->cells(4, namerow), "Name");
}

}  // namespace
}  // namespace vemra
