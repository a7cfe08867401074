#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QScrollBar>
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

// A tabbed line too wide for the text keeps to one line and runs past the
// right edge, reported unless the text may scroll; prose wraps.
TEST(MarkupTextColumns, ATabbedLineTooWideRunsPastTheEdgeAndIsReported) {
  QTextDocument doc;
  markuptodocument(QStringLiteral("Some words of prose that wrap<br><b>Mean:</b><ind x=\"100\">2.5 and more"), doc);
  EXPECT_EQ(textcolumnfaults(doc, 600), QStringList());
  const QStringList faults = textcolumnfaults(doc, 120);
  ASSERT_EQ(faults.size(), 1);
  EXPECT_TRUE(faults[0].startsWith(QLatin1String("runs "))) << faults[0].toStdString();
  EXPECT_TRUE(faults[0].endsWith(QLatin1String(" px past the right edge: \"Mean: | 2.5 and more\"")))
      << faults[0].toStdString();
  EXPECT_EQ(textcolumnfaults(doc, 120, Toverflow::scrolls), QStringList());
  doc.setTextWidth(120);
  doc.documentLayout()->documentSize();
  EXPECT_EQ(doc.firstBlock().layout()->lineCount(), 2);
  EXPECT_EQ(doc.lastBlock().layout()->lineCount(), 1);
}

// Lines that do not fit their box even with the columns drawn together keep
// to one line each and to their columns, and the text scrolls sideways: the
// Mardia tests on R's iris data in a box too narrow for them.
TEST(MarkupTextColumns, LinesTooWideForTheBoxKeepTheirColumnsAndScroll) {
  TmarkupText text;
  text.resize(260, 200);
  text.show();
  text.setmarkup(QStringLiteral(
      "<b>Mardia tests</b><br><br><b>Parameter<ind x=\"100\">Value<ind x=\"200\">Statistic<ind x=\"300\">df"
      "<ind x=\"350\"><i>p</i> (normal)</b><br><b>Skewness:</b><ind x=\"100\">2.644<ind x=\"200\">66.09"
      "<ind x=\"300\">20<ind x=\"350\">7.813E-07<br><b>Skewness, small<br>sample corrected:</b><ind x=\"200\">"
      "67.95<ind x=\"300\">20<ind x=\"350\">3.918E-07<br><b>Kurtosis:</b><ind x=\"100\">23.42<ind x=\"200\">"
      "-0.509<ind x=\"350\">0.6108<br>"));
  QCoreApplication::processEvents();
  EXPECT_EQ(text.layoutfaults(Toverflow::scrolls), QStringList());
  EXPECT_FALSE(text.layoutfaults().isEmpty());  // it does run past the edge
  EXPECT_GT(text.horizontalScrollBar()->maximum(), 0);
  // The columns of the stops 200 and 350 (tab numbers by line: Parameter,
  // Skewness, sample corrected, Kurtosis).
  QTextDocument& doc = *text.document();
  const qreal width = doc.textWidth();
  const int lines[] = {2, 3, 5, 6}, at200[] = {1, 1, 0, 1}, at350[] = {3, 3, 2, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(doc.findBlockByNumber(lines[i]).layout()->lineCount(), 1) << lines[i];
    EXPECT_EQ(cellx(doc, lines[i], at200[i], width), cellx(doc, 2, 1, width)) << lines[i];
    EXPECT_EQ(cellx(doc, lines[i], at350[i], width), cellx(doc, 2, 3, width)) << lines[i];
  }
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
