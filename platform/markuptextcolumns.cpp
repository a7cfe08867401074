#include "markuptextcolumns.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace vemra {

namespace {

// The least room, in pixels, between the end of a cell and the next column.
constexpr qreal cellgap = 8;
// The block properties that hold a tabbed line's designed stops and the
// columns of its cells.
constexpr int stopsproperty = QTextFormat::UserProperty + 1;
constexpr int columnsproperty = QTextFormat::UserProperty + 2;
// A text width at which no line wraps.
constexpr qreal unwrapped = 1e6;

// The positions of the tab characters of a block, at most one per stop.
QList<int> tabcharacters(const QTextBlock& block, qsizetype stops) {
  QList<int> tabs;
  const QString text = block.text();
  for (int i = 0; i < text.size() && tabs.size() < stops; ++i)
    if (text[i] == QLatin1Char('\t')) tabs.append(i);
  return tabs;
}

// The x of a position of a laid-out block and the number of its line.
struct Tplace {
  qreal x;
  int line;
};

Tplace place(const QTextBlock& block, int position) {
  const QTextLine line = block.layout()->lineForTextPosition(position);
  return {line.cursorToX(position), line.lineNumber()};
}

// A copy of the document laid out at the text width.
std::unique_ptr<QTextDocument> laidout(const QTextDocument& document, qreal textwidth) {
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->setTextWidth(textwidth);
  copy->documentLayout()->documentSize();  // lays out every block
  return copy;
}

// One tabbed line: the designed stop of each tab and the width of the cell
// that ends at it (the first cell starts at the line's start, each other one
// at the tab before).
struct Tline {
  int block;
  QList<qreal> stops;
  QList<qreal> widths;
  qreal tail;  // the width of the cell after the last tab
};

// The stops of a block as the markup gave them: kept in a property once the
// columns are set, the tab positions before.
QList<qreal> designedstops(const QTextBlockFormat& format) {
  QList<qreal> stops;
  if (format.hasProperty(stopsproperty))
    for (const QVariant& stop : format.property(stopsproperty).toList()) stops.append(stop.toReal());
  else
    for (const QTextOption::Tab& tab : format.tabPositions()) stops.append(tab.position);
  return stops;
}

std::vector<Tline> tabbedlines(const QTextDocument& document) {
  std::vector<Tline> lines;
  const std::unique_ptr<QTextDocument> wide = laidout(document, unwrapped);
  for (QTextBlock b = wide->begin(); b.isValid(); b = b.next()) {
    const QList<qreal> stops = designedstops(b.blockFormat());
    if (stops.isEmpty()) continue;
    Tline line{b.blockNumber(), {}, {}, 0};
    qreal start = 0;
    for (int position : tabcharacters(b, stops.size())) {
      line.stops.append(stops[line.stops.size()]);
      line.widths.append(place(b, position).x - start);
      start = place(b, position + 1).x;
    }
    line.tail = place(b, b.length() - 1).x - start;
    lines.push_back(line);
  }
  return lines;
}

// Where each designed stop goes, the stops drawn together by the narrowing
// factor (1: as designed): no nearer than a gap to the column of the
// stop before it, and far enough right for every cell that ends at it when
// that cell starts at a column further left.
std::map<qreal, qreal> columns(const std::vector<Tline>& lines, qreal narrowing) {
  std::map<qreal, qreal> column;
  for (const Tline& line : lines)
    for (qreal stop : line.stops) column[stop] = stop * narrowing;
  qreal previous = -cellgap;
  for (auto& [stop, x] : column) {
    x = std::max(x, previous + cellgap);
    for (const Tline& line : lines)
      for (qsizetype k = 0; k < line.stops.size(); ++k) {
        if (line.stops[k] != stop) continue;
        if (k == 0) x = std::max(x, line.widths[0] + cellgap);
        else if (line.stops[k - 1] < stop) x = std::max(x, column[line.stops[k - 1]] + line.widths[k] + cellgap);
      }
    previous = x;
  }
  return column;
}

// The tab positions of each line for the columns: a stop left of where its
// cell must start pushes this line's cell only.
std::vector<QList<qreal>> positions(const std::vector<Tline>& lines, const std::map<qreal, qreal>& column) {
  std::vector<QList<qreal>> result;
  for (const Tline& line : lines) {
    QList<qreal> at;
    qreal start = 0;
    for (qsizetype k = 0; k < line.stops.size(); ++k) {
      start = std::max(column.at(line.stops[k]), start + line.widths[k] + cellgap);
      at.append(start);
    }
    result.push_back(at);
  }
  return result;
}

// Where the longest of the lines ends.
qreal linesend(const std::vector<Tline>& lines, const std::vector<QList<qreal>>& at) {
  qreal end = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) end = std::max(end, (at[i].isEmpty() ? 0 : at[i].last()) + lines[i].tail);
  return end;
}

// Whether every line ends within the width.
bool fits(const std::vector<Tline>& lines, const std::vector<QList<qreal>>& at, qreal width) {
  return linesend(lines, at) <= width;
}

}  // namespace

qreal settextcolumns(QTextDocument& document) {
  const std::vector<Tline> lines = tabbedlines(document);
  const qreal width = document.textWidth() - 2 * document.documentMargin();
  // Columns designed for a wider text are drawn together, by at most half,
  // until the lines fit.
  std::map<qreal, qreal> column = columns(lines, 1);
  for (int percent = 99; percent >= 50 && document.textWidth() > 0 && !fits(lines, positions(lines, column), width);
       --percent)
    column = columns(lines, percent / 100.0);
  const std::vector<QList<qreal>> at = positions(lines, column);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QList<QTextOption::Tab> tabs;
    QVariantList stops, cellcolumns;
    for (qsizetype k = 0; k < at[i].size(); ++k) {
      tabs.append(QTextOption::Tab(at[i][k], QTextOption::LeftTab));
      stops.append(lines[i].stops[k]);
      cellcolumns.append(column.at(lines[i].stops[k]));
    }
    QTextCursor cursor(document.findBlockByNumber(lines[i].block));
    QTextBlockFormat format = cursor.blockFormat();
    format.setTabPositions(tabs);
    format.setNonBreakableLines(true);  // too wide for the text, it scrolls sideways
    format.setProperty(stopsproperty, stops);
    format.setProperty(columnsproperty, cellcolumns);
    cursor.setBlockFormat(format);
  }
  if (lines.empty()) return 0;
  return linesend(lines, positions(lines, columns(lines, 0.5))) + 2 * document.documentMargin();
}

QStringList textcolumnfaults(const QTextDocument& document, qreal textwidth, Toverflow overflow) {
  QStringList faults;
  const std::unique_ptr<QTextDocument> copy = laidout(document, textwidth);
  const qreal right = textwidth - copy->documentMargin();
  for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
    const QVariantList cellcolumns = b.blockFormat().property(columnsproperty).toList();
    if (cellcolumns.isEmpty()) continue;
    const QString text = QString(b.text()).replace(QLatin1Char('\t'), QLatin1String(" | "));
    if (b.layout()->lineCount() > 1) faults.append(QStringLiteral("wraps: \"%1\"").arg(text));
    const QTextLine line = b.layout()->lineAt(0);
    const qreal end = b.layout()->position().x() + line.x() + line.naturalTextWidth();
    if (overflow == Toverflow::fault && textwidth > 0 && end > right + 0.5)
      faults.append(QStringLiteral("runs %1 px past the right edge: \"%2\"").arg(end - right).arg(text));
    const QList<int> tabs = tabcharacters(b, cellcolumns.size());
    for (qsizetype k = 0; k < tabs.size(); ++k) {
      const Tplace cell = place(b, tabs[k] + 1);
      const qreal column = cellcolumns[k].toReal();
      if (cell.line == 0 && std::abs(cell.x - column) > 0.5)
        faults.append(QStringLiteral("cell %1 at %2, not at its column %3: \"%4\"")
                          .arg(k + 2)
                          .arg(cell.x)
                          .arg(column)
                          .arg(text));
    }
  }
  return faults;
}

}  // namespace vemra
