#include "shownresults.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/recordcanvas.h>
#include <graph/viewport.h>
#include <platform/finddialogs.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/markuptext.h>

namespace vemra::test {

std::vector<QWidget*> shownwindows() {
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != mainForm && w->isVisible() && !qobject_cast<QMenu*>(w)) windows.push_back(w);
  std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
    const int byclass = qstrcmp(a->metaObject()->className(), b->metaObject()->className());
    return byclass != 0 ? byclass < 0 : a->windowTitle() < b->windowTitle();
  });
  return windows;
}

void bringtofront(QWidget* widget) {
  bool changed = false;
  for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(widget) && tabs->currentIndex() != i) {
          tabs->setCurrentIndex(i);
          changed = true;
        }
  if (changed) QCoreApplication::processEvents();
}

bool finishwork(int timeoutms) {
  const auto busy = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      for (const Tbusystate* state : w->findChildren<Tbusystate*>())
        if (state->processing()) return true;
    return false;
  };
  // Idle through a few passes of the event loop: what a window asked to run
  // once idle runs from the event loop after its run has ended, and may
  // start another.
  QDeadlineTimer deadline(timeoutms);
  for (int idlepasses = 0; idlepasses < 3;) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!busy()) {
      ++idlepasses;
      continue;
    }
    idlepasses = 0;
    QThread::msleep(2);  // leave the core to the background task
  }
  return true;
}

void Topenedwindows::start() {
  for (QWidget* w : QApplication::topLevelWidgets()) startup_.insert(w);
}

void Topenedwindows::close(int timeoutms) const {
  finishwork(timeoutms);
  std::vector<QPointer<QWidget>> opened;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (startup_.count(w) || w == mainForm->finddialog || w == mainForm->replacedialog) {
      if (w != mainForm) w->hide();
      continue;
    }
    if (w->parent() == mainForm && w->isWindow())
      opened.emplace_back(w);
    else
      w->hide();  // a window another one owns goes with its owner
  }
  for (QPointer<QWidget>& w : opened) delete w.data();
  QCoreApplication::processEvents();
}

namespace {

// The captions of the tabs that hold a widget, outermost first, as "A / B".
QString place(QWidget* widget, const QString& kind) {
  QStringList captions;
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
      if (int i = tabs->indexOf(w); i >= 0) captions.prepend(tabs->tabText(i));
  return captions.isEmpty() ? kind : kind + QStringLiteral(" in tab ") + captions.join(QStringLiteral(" / "));
}

// The widgets of a type in a window that show once their tabs are in front
// (a pop-up note that shows only when asked for stays out).
template <class T>
std::vector<T*> showing(QWidget* window) {
  std::vector<T*> found;
  for (T* w : window->findChildren<T*>()) {
    bringtofront(w);
    if (w->isVisible()) found.push_back(w);
  }
  return found;
}

// A result text's tabbed fields, each named by its line's first field, by
// the heading of its column (the field above it in the last line that starts
// with a tab) and by the field before it ("p (uniform):" before its value).
void addtextcells(const QString& text, Tshowntable& table) {
  QStringList headings;
  for (const QString& line : text.split(u'\n')) {
    const QStringList fields = line.split(u'\t');
    if (fields.size() > 1 && fields[0].trimmed().isEmpty()) headings = fields;
    for (int i = 0; i < fields.size(); ++i) {
      table.cells.append(fields[i]);
      table.names.append(i == 0 ? QString()
                                : QStringList{fields[0], headings.value(i), i > 1 ? fields[i - 1] : QString()}.join(u' '));
    }
  }
}

// A grid's data cells, each named by its row and column headers.
void addgridcells(const Tgrid& grid, Tshowntable& table) {
  for (int r = grid.fixedrows(); r < grid.rowcount(); ++r) {
    if (grid.rowheight(r) == 0) continue;
    for (int c = grid.fixedcols(); c < grid.colcount(); ++c) {
      if (grid.colwidth(c) == 0 || grid.cellempty(c, r)) continue;
      QStringList headers;
      for (int h = 0; h < grid.fixedrows(); ++h) headers.append(grid.cells(c, h));
      for (int h = 0; h < grid.fixedcols(); ++h) headers.append(grid.cells(h, r));
      table.cells.append(grid.cells(c, r));
      table.names.append(headers.join(u' '));
    }
  }
}

// The layout that holds a widget, searched from the layout of its parent.
QLayout* holdinglayout(QLayout* layout, QWidget* widget) {
  if (!layout) return nullptr;
  if (layout->indexOf(widget) >= 0) return layout;
  for (int i = 0; i < layout->count(); ++i)
    if (QLayout* inner = holdinglayout(layout->itemAt(i)->layout(), widget)) return inner;
  return nullptr;
}

// The item beside a widget in its layout, step -1 before it and +1 after it:
// the cell beside it in a grid layout's row, else the item beside it.
QLayoutItem* besideitem(QWidget* widget, int step) {
  QLayout* layout = holdinglayout(widget->parentWidget() ? widget->parentWidget()->layout() : nullptr, widget);
  if (!layout) return nullptr;
  const int index = layout->indexOf(widget);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    int row, column, rows, columns;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    return column + step >= 0 ? grid->itemAtPosition(row, column + step) : nullptr;
  }
  return index + step >= 0 ? layout->itemAt(index + step) : nullptr;
}

// The text of the label at a widget's left in its layout.
QString leftlabel(QWidget* widget) {
  QLayoutItem* left = besideitem(widget, -1);
  auto* label = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
  return label ? label->text() : QString();
}

}  // namespace

QWidget* labelledwidget(QLabel* label) {
  if (label->buddy()) return label->buddy();
  QLayoutItem* next = besideitem(label, 1);
  return next ? next->widget() : nullptr;
}

std::vector<Tshowntable> showntables(QWidget* window) {
  std::vector<Tshowntable> tables;
  for (TmarkupText* text : showing<TmarkupText>(window)) {
    tables.push_back({place(text, QStringLiteral("text")), {}, {}});
    addtextcells(text->toPlainText(), tables.back());
  }
  for (TgridView* view : showing<TgridView>(window)) {
    tables.push_back({place(view, QStringLiteral("grid")), {}, {}});
    addgridcells(*view->grid(), tables.back());
  }
  Tshowntable labels{QStringLiteral("labels"), {}, {}};
  const auto add = [&labels](QWidget* widget, const QString& text) {
    labels.cells.append(text);
    labels.names.append(leftlabel(widget));
  };
  for (QLabel* label : showing<QLabel>(window)) add(label, label->text());
  for (QLineEdit* edit : showing<QLineEdit>(window))
    if (edit->isReadOnly()) add(edit, edit->text());
  if (!labels.cells.isEmpty()) tables.push_back(labels);
  return tables;
}

namespace {

// The bounding box of a primitive's coordinates (a bitmap's destination);
// none when it has no coordinates or one is not finite.
std::optional<QRectF> primitivebox(const Tprimitive& p) {
  const auto& v = p.values;
  if (p.op == QLatin1String("bitmap") && v.size() >= 8) return QRectF(QPointF(v[4], v[5]), QPointF(v[6], v[7]));
  if (v.size() < 2) return std::nullopt;
  double left = v[0], right = v[0], top = v[1], bottom = v[1];
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    if (!std::isfinite(v[i]) || !std::isfinite(v[i + 1])) return std::nullopt;
    left = std::min(left, v[i]);
    right = std::max(right, v[i]);
    top = std::min(top, v[i + 1]);
    bottom = std::max(bottom, v[i + 1]);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The text a "text" primitive draws (its alignment stripped).
QString drawntext(const Tprimitive& p) {
  const qsizetype open = p.text.indexOf(u'\'');
  return open < 0 ? QString() : p.text.mid(open + 1, p.text.size() - open - 2);
}

// Whether a primitive leaves a mark inside the clip: not transparent, not
// white on the white background, not an empty text, and within the clip.
bool marksclip(const Tprimitive& p, const QTransform& m, const QRectF& clip) {
  if (p.op == QLatin1String("clear") || p.opacity <= 0) return false;
  if (p.op != QLatin1String("bitmap")) {
    if ((p.color >> 24) == 0) return false;
    if (p.op.startsWith(QLatin1String("fill")) && p.color == claWhite) return false;
  }
  if (p.op == QLatin1String("text") && drawntext(p).trimmed().isEmpty()) return false;
  const std::optional<QRectF> box = primitivebox(p);
  return box && m.mapRect(*box).adjusted(-0.5, -0.5, 0.5, 0.5).intersects(clip);
}

// The numeric texts drawn outside the layers, grouped by the row they stand
// in and by the edge they end at: the labels of the axes.
std::vector<QStringList> axislabelgroups(const std::vector<std::pair<QRectF, QString>>& numbers) {
  std::map<long, QStringList> rows, edges;
  for (const auto& [box, text] : numbers) {
    rows[std::lround(box.top() * 2)].append(text);
    edges[std::lround(box.right() * 2)].append(text);
  }
  std::vector<QStringList> groups;
  for (const auto* sets : {&rows, &edges})
    for (const auto& [key, texts] : *sets)
      if (texts.size() >= 2) groups.push_back(texts);
  return groups;
}

void readprimitives(const TrecordCanvas& canvas, Tdrawngraph& drawn) {
  static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?(E[-+]?\\d+)?$"));
  QTransform m;
  std::vector<QTransform> saved;
  enum { before, inside, after } stage = before;
  std::size_t layerdepth = 0;
  QRectF clip;
  std::vector<std::pair<QRectF, QString>> numbers;
  for (const Tprimitive& p : canvas.primitives) {
    const auto& v = p.values;
    if (p.op == QLatin1String("matrix")) {
      m = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
    } else if (p.op == QLatin1String("save")) {
      saved.push_back(m);
    } else if (p.op == QLatin1String("restore")) {
      if (!saved.empty()) {
        m = saved.back();
        saved.pop_back();
      }
      if (stage == inside && saved.size() < layerdepth) stage = after;
    } else if (p.op == QLatin1String("clip")) {
      if (stage == before) {
        stage = inside;
        layerdepth = saved.size();
        clip = QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
      }
    } else if (p.op != QLatin1String("clear")) {
      drawn.drawn = true;
      if (p.op == QLatin1String("text")) drawn.texts.append(drawntext(p));
      if (stage == inside && marksclip(p, m, clip)) {
        drawn.datadrawn = true;
        drawn.datamarks.push_back(m.mapRect(*primitivebox(p)));
      }
      if (stage == after && p.op == QLatin1String("text") && m.isIdentity() && number.match(drawntext(p)).hasMatch())
        if (const std::optional<QRectF> box = primitivebox(p)) numbers.emplace_back(*box, drawntext(p));
    }
  }
  drawn.axislabels = axislabelgroups(numbers);
}

// What a graph shows whatever the size it is drawn at: its viewport, titles
// and labels, and its display list.
QString graphcontent(const grcontext& g) {
  QStringList parts{QStringLiteral("%1 %2 %3 %4").arg(g.xscalestart).arg(g.xscaleend).arg(g.yscalestart).arg(g.yscaleend),
                    g.title, g.xlabeltext, g.ylabeltext, g.xlabelstringlist.join(u'|'), g.ylabelstringlist.join(u'|'),
                    g.legendstringlist.join(u'|')};
  for (const grobject& o : g.grobjects) {
    parts.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                     .arg(int(o.otyp)).arg(o.tag).arg(o.x1).arg(o.y1).arg(o.x2).arg(o.y2).arg(o.r).arg(o.Color)
                     .arg(o.text));
    for (std::ptrdiff_t i = 0; i < vertexcount(o); ++i)
      parts.last() += QStringLiteral(" %1,%2").arg(o.pointlistx[i]).arg(o.pointlisty[i]);
  }
  return QString::number(qHash(parts.join(u'\n')));
}

bool allwhite(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu) return false;
  }
  return true;
}

Tdrawngraph drawgraph(TpaintBox& box) {
  Tdrawngraph drawn;
  drawn.where = place(&box, QStringLiteral("graph"));
  const QSize size = box.bitmap.isNull() ? box.size() : box.bitmap.size();
  if (!box.graph) {
    drawn.drawn = drawn.datadrawn = !box.bitmap.isNull() && !allwhite(box.bitmap);
    drawn.message = !box.hint.isEmpty();
    drawn.viewport = QStringLiteral("none");
    drawn.fingerprint = box.bitmap.isNull() ? QString()
                        : QString::number(qHashBits(box.bitmap.constBits(), box.bitmap.sizeInBytes()));
    return drawn;
  }
  const grcontext& g = *box.graph;
  drawn.viewport = QStringLiteral("x %1 to %2, y %3 to %4").arg(g.xscalestart).arg(g.xscaleend).arg(g.yscalestart).arg(g.yscaleend);
  drawn.xstart = g.xscalestart;
  drawn.xend = g.xscaleend;
  drawn.ystart = g.yscalestart;
  drawn.yend = g.yscaleend;
  drawn.logx = g.logx;
  drawn.logy = g.logy;
  drawn.fingerprint = graphcontent(g);
  drawn.message = !box.hint.isEmpty() && g.grobjects.empty();
  // A copy drawn at the bitmap's size, so that the window's own graph is
  // left as it is (the render pass moves labels apart); without the grid,
  // which is no data.
  grcontextP copy = copygraph(g);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  copy->bitmap = &image;
  copy->scalex = g.scalex;
  copy->scaley = g.scaley;
  copy->grid = false;
  updatescale(*copy);
  TrecordCanvas canvas(size.width(), size.height());
  plot(*copy, canvas);
  readprimitives(canvas, drawn);
  return drawn;
}

}  // namespace

std::vector<Tdrawngraph> showngraphs(QWidget* window) {
  std::vector<Tdrawngraph> graphs;
  for (TpaintBox* box : showing<TpaintBox>(window)) graphs.push_back(drawgraph(*box));
  return graphs;
}

}  // namespace vemra::test
