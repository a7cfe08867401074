/*
 * Translates result markup into a QTextDocument and shows it in a browser control.
 * markuptodocument cuts the markup at its tags and feeds the pieces in order to one writer, whose
 * counters, font stack and link decide the format of the text that follows. Once all blocks stand,
 * settextcolumns places the tab stops and returns the least width for the tabbed lines. The
 * control keeps that width for its size hint, and sets the columns again when the text width
 * changes.
 */
#include "markuptext.h"

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "markupentities.h"
#include "markuptextcolumns.h"

namespace vemra {

namespace {
// The name goes into the pattern as it is, so it must hold no special characters. One group each
// serves double-quoted, single-quoted and bare values; the group that took part has a start of 0
// or more, even when its value is empty.
QString attribute(const QString& tag, const QString& name) {
  const QRegularExpression re(name + QStringLiteral(R"re(\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(tag);
  if (!m.hasMatch()) return {};
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) >= 0) return m.captured(i);
  return {};
}

// "clRed" and "gcRed" both become "red". An unknown name gives an invalid colour, which format()
// passes over.
QColor markupcolor(QString name) {
  if (name.startsWith(QLatin1String("gc"), Qt::CaseInsensitive) ||
      name.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
    name = name.mid(2);
  return QColor::fromString(name.toLower());
}

// Writes the markup block by block; each <br> or <p> starts a new block, and the
// tab stops of a block are the positions of its <ind> tags.
class Tmarkupwriter {
 public:
  explicit Tmarkupwriter(QTextDocument& doc) : cursor_(&doc) { base_ = cursor_.charFormat(); }

  void text(const QString& s) { cursor_.insertText(s, format()); }

  void tag(const QString& tag) {
    const QString t = tag.trimmed();
    const bool closing = t.startsWith(QLatin1Char('/'));
    const QString name = (closing ? t.mid(1) : t).section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toLower();
    // Counts rather than flags, so that in "<b>x<b>y</b>z</b>" the z is still bold.
    if (name == QLatin1String("b")) bold_ += closing ? -1 : 1;
    else if (name == QLatin1String("i")) italic_ += closing ? -1 : 1;
    else if (name == QLatin1String("sub")) sub_ += closing ? -1 : 1;
    else if (name == QLatin1String("sup")) sup_ += closing ? -1 : 1;
    else if (name == QLatin1String("br") || (name == QLatin1String("p") && !closing)) newblock();
    else if (name == QLatin1String("hr")) rule();
    else if (name == QLatin1String("font")) font(closing, t);
    else if (name == QLatin1String("a")) anchor_ = closing ? QString() : attribute(t, QStringLiteral("href"));
    else if (name == QLatin1String("ind") && !closing) indent(attribute(t, QStringLiteral("x")).toDouble());
  }

 private:
  // Built afresh from base_ for each insertion, so a closed tag leaves nothing behind. Where sub
  // and sup are both open, sup wins because it is set last.
  QTextCharFormat format() const {
    QTextCharFormat f = base_;
    if (bold_ > 0) f.setFontWeight(QFont::Bold);
    if (italic_ > 0) f.setFontItalic(true);
    if (sub_ > 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (sup_ > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (!fonts_.isEmpty() && fonts_.last().color.isValid()) f.setForeground(fonts_.last().color);
    if (!fonts_.isEmpty() && fonts_.last().size > 0) f.setFontPointSize(fonts_.last().size);
    if (!anchor_.isEmpty()) {
      f.setAnchor(true);
      f.setAnchorHref(anchor_);
      f.setFontUnderline(true);
    }
    return f;
  }

  void newblock() {
    // Without this the next block's first <ind> would be added after the stops of the line above,
    // and tabs and stops would no longer pair up.
    tabs_.clear();
    cursor_.insertBlock();
  }

  void rule() {
    QTextBlockFormat f;
    f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    // An empty block takes the rule itself; one with text is left alone and a new block is made
    // for it.
    if (!cursor_.block().text().isEmpty()) cursor_.insertBlock();
    cursor_.setBlockFormat(f);
    // The plain format is given explicitly because insertBlock() without one would carry the rule
    // on to the following text.
    cursor_.insertBlock(QTextBlockFormat());
    tabs_.clear();
  }

  void font(bool closing, const QString& t) {
    if (closing) {
      if (!fonts_.isEmpty()) fonts_.removeLast();
      return;
    }
    // Starts from the enclosing font, so a tag that gives only a size keeps the colour around it.
    // An entry is pushed even when the tag changes nothing, since each </font> removes one.
    Tfont f = fonts_.isEmpty() ? Tfont() : fonts_.last();
    const QString c = attribute(t, QStringLiteral("color"));
    if (!c.isEmpty()) f.color = markupcolor(c);
    const double size = attribute(t, QStringLiteral("size")).toDouble();
    if (size > 0) f.size = size;
    fonts_.append(f);
  }

  // Adds one stop and one tab character together: settextcolumns matches the first tab of a block
  // to its first stop, the second to the second, and so on. A missing x reads as 0.
  void indent(double x) {
    tabs_.append(QTextOption::Tab(x, QTextOption::LeftTab));
    QTextBlockFormat f = cursor_.blockFormat();
    f.setTabPositions(tabs_);
    cursor_.setBlockFormat(f);
    cursor_.insertText(QStringLiteral("\t"), format());
  }

  QTextCursor cursor_;
  QTextCharFormat base_;
  int bold_ = 0, italic_ = 0, sub_ = 0, sup_ = 0;
  struct Tfont {
    QColor color;
    double size = 0;  // points; 0 keeps the document's size
  };
  QList<Tfont> fonts_;
  QString anchor_;
  QList<QTextOption::Tab> tabs_;
};
}  // namespace

// A ">" needs no replacing: outside a tag it is read as plain text.
QString markupname(const QString& name) {
  QString text = name;
  return text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
}

QString tabbedline(const QString& label, const QString& value, int x) {
  return label + QStringLiteral("<ind x=\"%1\">").arg(x) + value + QStringLiteral("<br>");
}

// Entities are decoded only after the tags are cut out, so "&lt;b&gt;" shows as the text "<b>" and
// does not turn bold.
qreal markuptodocument(const QString& markup, QTextDocument& document) {
  document.clear();
  Tmarkupwriter writer(document);
  qsizetype pos = 0;
  while (pos < markup.size()) {
    const qsizetype open = markup.indexOf(QLatin1Char('<'), pos);
    if (open < 0) {
      writer.text(decodeentities(QStringView(markup).mid(pos)));
      break;
    }
    if (open > pos) writer.text(decodeentities(QStringView(markup).mid(pos, open - pos)));
    const qsizetype close = markup.indexOf(QLatin1Char('>'), open);
    if (close < 0) break;  // an unclosed tag: the rest is tag text
    writer.tag(markup.mid(open + 1, close - open - 1));
    pos = close + 1;
  }
  return settextcolumns(document);
}

TmarkupText::TmarkupText(QWidget* parent) : QTextBrowser(parent) {
  setOpenExternalLinks(true);
  setReadOnly(true);
}

void TmarkupText::setmarkup(const QString& markup) {
  markup_ = markup;
  const qreal lineswidth = markuptodocument(markup, *document());
  columnswidth_ = document()->textWidth();
  if (lineswidth == lineswidth_) return;
  lineswidth_ = lineswidth;
  // Without bounds minimumSizeHint does not use lineswidth_, so the layout need not ask again.
  if (mostwidth_ > 0) updateGeometry();
}

void TmarkupText::setwidthbounds(int least, int most) {
  leastwidth_ = least;
  mostwidth_ = most;
  updateGeometry();
}

QSize TmarkupText::minimumSizeHint() const {
  QSize hint = QTextBrowser::minimumSizeHint();
  if (mostwidth_ <= 0) return hint;
  // The frame and a vertical scroll bar beside the lines.
  const int beside = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int lines = lineswidth_ > 0 ? static_cast<int>(std::ceil(lineswidth_)) + beside : 0;
  // With a base hint of 70 and bounds of 200 and 600, lines of 700 give 600, lines of 300 give
  // 300, and a text without tabbed lines gives 200.
  hint.setWidth(std::max({hint.width(), leastwidth_, std::min(lines, mostwidth_)}));
  return hint;
}

void TmarkupText::resizeEvent(QResizeEvent* event) {
  // Must come first: it lays the document out for the new size, and the text width is read from
  // that below.
  QTextBrowser::resizeEvent(event);
  if (document()->textWidth() == columnswidth_) return;
  columnswidth_ = document()->textWidth();
  // The result can be dropped: the least width is worked out from the designed stops, not from the
  // present text width, so lineswidth_ still holds.
  settextcolumns(*document());
}

QStringList TmarkupText::layoutfaults(Toverflow overflow) const {
  // A width of -1 means no wrapping, and turns off the test against the right edge.
  return textcolumnfaults(*document(), lineWrapMode() == NoWrap ? -1 : viewport()->width(), overflow);
}

}  // namespace vemra
