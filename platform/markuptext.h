#pragma once
// The result-text control. It shows the program's result markup: <b>, <i>,
// <sub>, <sup>, <br>, <hr>, <p>, <font color="..."> (web names, with or without
// a "gc"/"cl" prefix, or #RRGGBB), <a href="...">, and the tab stop
// <ind x="N">, which moves the text to the column of the stop N pixels from
// the left margin (further right when a cell before it is wider; see
// markuptextcolumns.h); a text whose tabbed lines are wider than the control
// scrolls sideways. Character entities are read as decodeentities reads
// them (markupentities.h). The markup is translated into a QTextDocument;
// unknown tags are ignored.

#include <QString>
#include <QTextBrowser>

#include "markuptextcolumns.h"

class QTextDocument;

namespace vemra {

// A name (of a column, row or group) as it is written into result markup:
// every "<" as "&lt;", so that a name never opens a tag.
QString markupname(const QString& name);

// One result line: the label (in its own markup), the tab stop at x, the
// value and a line break.
QString tabbedline(const QString& label, const QString& value, int x = 100);

// Fills a document with the markup; the least text width at which its
// tabbed lines show whole (settextcolumns).
qreal markuptodocument(const QString& markup, QTextDocument& document);

class TmarkupText : public QTextBrowser {
  Q_OBJECT

 public:
  explicit TmarkupText(QWidget* parent = nullptr);
  void setmarkup(const QString& markup);
  const QString& markup() const { return markup_; }
  // The tabbed lines that wrap and the cells that miss their columns at the
  // control's present width, and, unless the text may scroll sideways, the
  // tabbed lines that run past its right edge (empty when the text reads as
  // designed).
  QStringList layoutfaults(Toverflow overflow = Toverflow::fault) const;
  // The least width the control asks of its layout from now on: at least
  // `least`, and beyond it as wide as its tabbed lines need to show whole,
  // up to `most` (a wider text scrolls sideways). A window grows to show a
  // new text's lines, as far as that.
  void setwidthbounds(int least, int most);
  QSize minimumSizeHint() const override;

 protected:
  // A new width sets the columns again.
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString markup_;
  qreal columnswidth_ = -1;  // the text width the columns were set for
  qreal lineswidth_ = 0;     // the least text width for the tabbed lines
  int leastwidth_ = 0, mostwidth_ = 0;  // no bounds: the scroll area's own hint
};

}  // namespace vemra
