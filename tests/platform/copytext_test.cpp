#include <QTextDocument>
#include <gtest/gtest.h>

#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

namespace vemra {
namespace {

TEST(CopyText, GridToText) {
  Tgrid grid;
  EXPECT_EQ(gridtotext(grid), "");
  grid.setcolcount(2);
  grid.setrowcount(2);
  grid.setcell(0, 0, QStringLiteral("a"));
  grid.setcell(1, 0, QStringLiteral("b"));
  grid.setcell(0, 1, QStringLiteral("c"));
  EXPECT_EQ(gridtotext(grid), "a\tb\r\nc\t\r\n");
  // Header rows and columns are copied; texts with separators are not quoted.
  grid.setfixedrows(1);
  grid.setfixedcols(1);
  grid.setcell(1, 1, QStringLiteral("x\ty"));
  EXPECT_EQ(gridtotext(grid), "a\tb\r\nc\tx\ty\r\n");
}

TEST(CopyText, HtmlToText) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b>Mean:</b><ind x=\"100\">2.5<br>N:<ind x=\"100\">7", "Mean:\t2.5\r\nN:\t7"},
      {"a &lt; b, c &LT; d, e &Lt; f", "a < b, c < d, e < f"},
      {"x &gt; y &amp; z &#60;", "x &gt; y &amp; z &#60;"},
      {"1<BR>2<br/>3<br >4", "1234"},
      {"no tags at all", "no tags at all"},
      {"<hr><font color=\"gcRed\">red</font> <sub>2</sub><sup>3</sup><i>i</i>", "red 23i"},
      // Escaped tags come out as text and never act as tags.
      {"&lt;br&gt; stays", "<br&gt; stays"},
      // The character after "<" always belongs to the tag.
      {"a<>b>c", "ac"},
      // An unclosed tag drops the rest of the text.
      {"keep<b", "keep"},
      {"keep<", "keep"},
      {"keep<>", "keep"},
      {"<indent>x", "\tx"},
  };
  for (const auto& [html, text] : cases)
    EXPECT_EQ(htmltotext(QString::fromLatin1(html)), QString::fromLatin1(text)) << html;
}

TEST(CopyText, NamesWithALessThanSignStayText) {
  const QString name = QStringLiteral("<b>depth<10 m");
  const QString markup = QStringLiteral("Column ") + markupname(name) + QStringLiteral("<br>");
  EXPECT_EQ(htmltotext(markup), QStringLiteral("Column <b>depth<10 m\r\n"));
  QTextDocument doc;
  markuptodocument(markup, doc);
  EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Column <b>depth<10 m"));
  EXPECT_EQ(markupname(QStringLiteral("a&b>c")), "a&b>c");
}

}  // namespace
}  // namespace vemra
