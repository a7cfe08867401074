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
      {"1<BR>2<br/>3<br >4", "1234"},
      {"no tags at all", "no tags at all"},
      {"<hr><font color=\"gcRed\">red</font> <sub>2</sub><sup>3</sup><i>i</i>", "red 23i"},
      // Escaped tags come out as text and never act as tags.
      {"&lt;br&gt; stays", "<br> stays"},
      // The character after "<" always belongs to the tag.
      {"a<>b>c", "ac"},
      // An unclosed tag drops the rest of the text.
      {"keep<b", "keep"},
      {"keep<", "keep"},
      {"keep<>", "keep"},
      {"<indent>x", "\tx"},
      {"<ind x=\"160\"><b><i>p</i> (von Mises):</b><ind x=\"250\">&gt;0.5", "\tp (von Mises):\t>0.5"},
  };
  for (const auto& [html, text] : cases)
    EXPECT_EQ(htmltotext(QString::fromLatin1(html)), QString::fromLatin1(text)) << html;
}

// The copy is plain text: every entity of the markup becomes its
// character, as the result text shows it.
TEST(CopyText, EntitiesBecomeTheirCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"x &gt; y &amp; z &quot;q&quot; &apos;a&apos; &GT; &Amp;", "x > y & z \"q\" 'a' > &"},
      {"&#60;&#062;&#x3C;&#X3e;&#xe9;&#233;&#x1D11E;", "<><>\u00e9\u00e9\U0001D11E"},
      {"1&nbsp;000", "1\u00a0" "000"},
      // Read once from the left: an escaped entity comes out as the entity.
      {"&amp;lt; &amp;amp;", "&lt; &amp;"},
      // What is no entity stays as written.
      {"R&D &foo; &; &#; &#x; &#xZZ; &#0; &#xD800; &#x110000; &# 60; &#-60; &lt",
       "R&D &foo; &; &#; &#x; &#xZZ; &#0; &#xD800; &#x110000; &# 60; &#-60; &lt"},
      {"&&lt;&", "&<&"},
  };
  for (const auto& [html, text] : cases) {
    const QString markup = QString::fromUtf8(html);
    EXPECT_EQ(htmltotext(markup), QString::fromUtf8(text)) << html;
    QTextDocument doc;
    markuptodocument(markup, doc);
    EXPECT_EQ(doc.toRawText(), QString::fromUtf8(text)) << html;
  }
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
