/*
 * Turns markup strings into a QTextDocument and reads its blocks and fragments back to check text,
 * tab stops and character formats.
 */
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <platform/markuptext.h>

namespace vemra {
namespace {

TEST(MarkupText, TabStopsLineBreaksAndFormats) {
  QTextDocument doc;
  markuptodocument(QStringLiteral("<b>Mean</b><ind x=\"150\">3.5<br>N<ind x=\"100\">10 &lt; 11"), doc);
  ASSERT_EQ(doc.blockCount(), 2);
  const QTextBlock first = doc.firstBlock();
  EXPECT_EQ(first.text(), "Mean\t3.5");
  ASSERT_EQ(first.blockFormat().tabPositions().size(), 1);
  // The x of the ind tag becomes the stop's position, and the tag itself leaves one tab character
  // in the text.
  EXPECT_EQ(first.blockFormat().tabPositions()[0].position, 150.0);
  EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  const QTextBlock second = first.next();
  EXPECT_EQ(second.text(), "N\t10 < 11");
  EXPECT_EQ(second.blockFormat().tabPositions()[0].position, 100.0);
}

TEST(MarkupText, ColourSubscriptAndUnclosedTag) {
  QTextDocument doc;
  // The last < never becomes a whole tag and drops out of the text.
  markuptodocument(QStringLiteral("<font color=\"gcBrown\">x<sub>2</sub></font> <i>p<"), doc);
  EXPECT_EQ(doc.toPlainText(), "x2 p");
  QTextBlock::iterator it = doc.firstBlock().begin();
  EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(QStringLiteral("brown")));
  // The 2 differs in format from the x, so it is the next fragment.
  ++it;
  EXPECT_EQ(it.fragment().charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
}

}  // namespace
}  // namespace vemra
