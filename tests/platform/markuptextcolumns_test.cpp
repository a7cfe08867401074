#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <platform/markuptext.h>
#include <platform/markuptextcolumns.h>

namespace vemra {
namespace {

// The x at which the cell after tab `tab` (0-based) of line `line` starts, the
// document laid out at the width.
qreal cellx(QTextDocument& doc, int line, int tab, qreal width = 600) {
  doc.setTextWidth(width);
  doc.documentLayout()->documentSize();
  const QTextBlock block = doc.findBlockByNumber(line);
  int position = -1;
  for (int i = 0; i <= tab; ++i) position = block.text().indexOf(QLatin1Char('\t'), position + 1);
  return block.layout()->lineForTextPosition(position + 1).cursorToX(position + 1);
}

// A bold label wider than its stop moves that column for every line, so the
// values stay aligned; a later column whose cells fit stays where designed.
TEST(MarkupTextColumns, AWideLabelMovesItsColumnForEveryLine) {
  QTextDocument doc;
  markuptodocument(QStringLiteral("<b>Wilks\u00b4 lambda:</b><ind x=\"40\">0.5<ind x=\"200\"><b>F:</b><ind x=\"240\">7"
                                  "<br><b>N:</b><ind x=\"40\">3<ind x=\"200\"><b>p:</b><ind x=\"240\">0.01"),
                   doc);
  const qreal value = cellx(doc, 0, 0);
  EXPECT_GT(value, 40 + 20);
  EXPECT_EQ(cellx(doc, 1, 0), value);
  for (int line = 0; line < 2; ++line) {
    EXPECT_EQ(cellx(doc, line, 1), 200) << line;
    EXPECT_EQ(cellx(doc, line, 2), 240) << line;
  }
  EXPECT_EQ(textcolumnfaults(doc, 600), QStringList());
}

// Stops that fall from left to right push the late cell along its own line
// only, and the report names it; other lines keep the column.
TEST(MarkupTextColumns, AFallingStopPushesItsLineOnlyAndIsReported) {
  QTextDocument doc;
  markuptodocument(QStringLiteral("a<ind x=\"100\">bbbb<ind x=\"50\">c<br>x<ind x=\"50\">y"), doc);
  EXPECT_GT(cellx(doc, 0, 1), cellx(doc, 0, 0));
  EXPECT_EQ(cellx(doc, 1, 0), 50);
  const QStringList faults = textcolumnfaults(doc, 600);
  ASSERT_EQ(faults.size(), 1);
  EXPECT_TRUE(faults[0].startsWith(QLatin1String("cell 3 at "))) << faults[0].toStdString();
  EXPECT_TRUE(faults[0].endsWith(QLatin1String("not at its column 50: \"a | bbbb | c\""))) << faults[0].toStdString();
}

// A tabbed line too wide for the text wraps and is reported; prose may wrap.
TEST(MarkupTextColumns, ATabbedLineThatWrapsIsReported) {
  QTextDocument doc;
  markuptodocument(QStringLiteral("Some words of prose that wrap<br><b>Mean:</b><ind x=\"100\">2.5 and more"), doc);
  EXPECT_EQ(textcolumnfaults(doc, 600), QStringList());
  EXPECT_EQ(textcolumnfaults(doc, 120), QStringList{"wraps: \"Mean: | 2.5 and more\""});
}

// Columns designed for a wider text are drawn together until the line fits,
// and spread out again when the text widens.
TEST(MarkupTextColumns, ColumnsTooWideForTheTextAreDrawnTogether) {
  QTextDocument doc;
  doc.setTextWidth(300);
  markuptodocument(QStringLiteral("<b>A:</b><ind x=\"100\">1<ind x=\"250\">a longer value"), doc);
  const qreal narrowed = cellx(doc, 0, 1, 300);
  EXPECT_LT(narrowed, 250);
  EXPECT_GT(narrowed, cellx(doc, 0, 0, 300));
  EXPECT_EQ(textcolumnfaults(doc, 300), QStringList());
  doc.setTextWidth(600);
  settextcolumns(doc);
  EXPECT_EQ(cellx(doc, 0, 0), 100);
  EXPECT_EQ(cellx(doc, 0, 1), 250);
}

}  // namespace
}  // namespace vemra
