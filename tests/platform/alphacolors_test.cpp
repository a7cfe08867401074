/*
 * Checks the conversion between 32-bit colours, with alpha in the top byte, and their texts, which
 * are either a colour name or # and eight hex digits. Reading ignores letter case, while writing
 * gives one fixed spelling.
 */
#include <gtest/gtest.h>

#include <platform/alphacolors.h>

namespace vemra {
namespace {

TEST(AlphaColors, NamesAndHexTexts) {
  EXPECT_EQ(alphacolortotext(0xFF000000u), "Black");
  EXPECT_EQ(alphacolortotext(0xFFFAEBD7u), "Antiquewhite");
  EXPECT_EQ(alphacolortotext(0xFF7FFF00u), "Chartreuse");
  EXPECT_EQ(alphacolortotext(0x80123456u), "#80123456");
  // One step away from a full blue there is no name, so the hex form is used even though the
  // colour is opaque.
  EXPECT_EQ(alphacolortotext(0xFF0000FEu), "#FF0000FE");

  TalphaColor c = 0;
  EXPECT_TRUE(texttoalphacolor(QStringLiteral("antiqueWHITE"), c));
  EXPECT_EQ(c, 0xFFFAEBD7u);
  EXPECT_TRUE(texttoalphacolor(QStringLiteral("#80123456"), c));
  EXPECT_EQ(c, 0x80123456u);
  EXPECT_TRUE(texttoalphacolor(QStringLiteral("#ff00ff00"), c));
  EXPECT_EQ(c, 0xFF00FF00u);
  for (const char* bad : {"Blackish", "", "#123456", "#GG000000", "transparent"})
    EXPECT_FALSE(texttoalphacolor(QString::fromLatin1(bad), c)) << bad;
}

TEST(AlphaColors, EveryNameReadsBackToItsColour) {
  for (const QString& name : alphacolornames()) {
    TalphaColor c = 0;
    ASSERT_TRUE(texttoalphacolor(name, c)) << name.toStdString();
    TalphaColor again = 0;
    // Colours are compared rather than names, so the check also holds if two names share a colour.
    ASSERT_TRUE(texttoalphacolor(alphacolortotext(c), again));
    EXPECT_EQ(again, c) << name.toStdString();
    EXPECT_TRUE(name[0].isUpper());
    EXPECT_EQ(name.mid(1), name.mid(1).toLower());
  }
}

}  // namespace
}  // namespace vemra
