// What the sheets show: the texts of header and data cells (numbers with a
// fixed number of decimals when the document asks for it), the row symbols
// drawn at the right of the row headers, the "Binary" view, and the order of
// two cell texts when a sheet is sorted. The stored cell texts never change.

#include <QCheckBox>
#include <QPainter>

#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <sheet/sheetlayout.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// A number shown with fixed decimals: the cell's text read after its "." or
// "," became the locale's decimal separator.
bool fixeddecimals(const QString& text, int decimals, QString& shown) {
  const QChar separator = localedecimalseparator();
  QString copy = text;
  if (separator == QLatin1Char(','))
    copy.replace(QLatin1Char('.'), QLatin1Char(','));
  else
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
  double value = 0;
  if (!texttofloat(copy, separator, value)) return false;
  shown = fixedfloattext(value, 15, decimals, separator);
  return true;
}

// The colour a row's symbol is drawn in: its "Color" text, black when that
// is empty or names no colour.
QColor rowcolor(const Tgrid* grid, int r) {
  TalphaColor color = claBlack;
  if (!texttoalphacolor(grid->cells(colorcol, r), color)) color = claBlack;
  return QColor::fromRgba(color);
}

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

// Draws a row's symbol at the right end of its header cell: a 6 x 6 pixel
// picture centred 7 pixels left of the right edge R, around the middle M.
void drawrowsymbol(QPainter& p, const QString& symbol, const QColor& color, const QRectF& cell,
                   const std::array<QImage, 9>& images) {
  const double R = cell.x() + cell.width(), T = cell.y(), B = cell.y() + cell.height();
  const double M = (T + B) / 2;
  const QRectF box(QPointF(R - 10, M - 3), QPointF(R - 4, M + 3));
  const QPolygonF diamond = polygon({{R - 7, M - 3}, {R - 4, M}, {R - 7, M + 3}, {R - 10, M}});
  const QPolygonF triangle = polygon({{R - 7, M - 3}, {R - 10, M + 3}, {R - 4, M + 3}});
  const QPolygonF invtriangle = polygon({{R - 10, M - 3}, {R - 4, M - 3}, {R - 7, M + 3}});
  p.setPen(QPen(color, 1));
  p.setBrush(Qt::NoBrush);
  const QBrush fill(color);
  auto filled = [&](auto draw) {
    p.setBrush(fill);
    draw();
  };
  if (symbol.startsWith(QLatin1String("Image ")) && symbol.size() == 7 && symbol[6] >= QLatin1Char('1') &&
      symbol[6] <= QLatin1Char('8')) {
    const QImage& image = images[static_cast<std::size_t>(symbol[6].digitValue())];
    if (image.isNull() || image.height() == 0) return;
    const double a = static_cast<double>(image.width()) / image.height(), H = cell.height();
    p.drawImage(QRectF(QPointF(R - a * (H - 1), T + 1), QPointF(R - 1, B - 1)), image);
  } else if (symbol == QLatin1String("Plus")) {
    p.drawLine(QPointF(R - 10, M), QPointF(R - 4, M));
    p.drawLine(QPointF(R - 7, M - 3), QPointF(R - 7, M + 3));
  } else if (symbol == QLatin1String("Square")) {
    p.drawRect(box);
  } else if (symbol == QLatin1String("Fill square")) {
    p.fillRect(box, fill);
  } else if (symbol == QLatin1String("X")) {
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.bottomLeft(), box.topRight());
  } else if (symbol == QLatin1String("O")) {
    p.drawEllipse(box);
  } else if (symbol == QLatin1String("Diamond")) {
    p.drawPolygon(diamond);
  } else if (symbol == QLatin1String("Star")) {
    p.drawLine(QPointF(R - 11, M), QPointF(R - 3, M));
    p.drawLine(QPointF(R - 7, M - 4), QPointF(R - 7, M + 4));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.bottomLeft(), box.topRight());
  } else if (symbol == QLatin1String("Triangle")) {
    p.drawPolygon(triangle);
  } else if (symbol == QLatin1String("Dash")) {
    p.fillRect(QRectF(QPointF(R - 10, M - 1), QPointF(R - 4, M + 1)), fill);
  } else if (symbol == QLatin1String("Bar")) {
    p.fillRect(QRectF(QPointF(R - 8, M - 3), QPointF(R - 6, M + 3)), fill);
  } else if (symbol == QLatin1String("Oval")) {
    p.drawEllipse(QRectF(QPointF(R - 9, M - 3), QPointF(R - 5, M + 3)));
  } else if (symbol == QLatin1String("Fill triang")) {
    filled([&] { p.drawPolygon(triangle); });
  } else if (symbol == QLatin1String("Inv. triang")) {
    p.drawPolygon(invtriangle);
  } else if (symbol == QLatin1String("Fill inv. tri")) {
    filled([&] { p.drawPolygon(invtriangle); });
  } else if (symbol == QLatin1String("Fill diamond")) {
    filled([&] { p.drawPolygon(diamond); });
  } else if (symbol == QLatin1String("Label text")) {
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QRectF(QPointF(R - 10, M - 4), QPointF(R - 3, M + 4)), Qt::AlignCenter, QStringLiteral("T"));
  } else {  // "Dot" and any other text
    filled([&] { p.drawEllipse(box); });
  }
}

// The "Binary" view of a data cell that holds a number: a black square for a
// number other than 0, a white one for 0.
void drawbinary(QPainter& p, const QString& text, const QRectF& cell) {
  double value = 0;
  if (!texttofloat(text, localedecimalseparator(), value)) return;
  const double L = cell.x(), T = cell.y(), R = L + cell.width(), B = T + cell.height();
  p.fillRect(QRectF(QPointF(L + 2, T + 2), QPointF(R - 3, B - 3)), value != 0 ? Qt::black : Qt::white);
}
}  // namespace

QString TmainForm::mainGridGetCellData(const Tgrid* grid, int c, int r) const {
  if (c == 0 && r >= firstdatarow) return grid->cells(namecol, r);
  if (r == 0 && c >= firstdatacol) return grid->cells(c, namerow);
  const QString text = grid->cells(c, r);
  if (c < firstdatacol || r < firstdatarow || decimalsindex < 0) return text;
  const QString type = grid->cells(c, typerow);
  if (type == QLatin1String("Group") || type == QLatin1String("String") || text.isEmpty() ||
      text == QLatin1String("?"))
    return text;
  QString shown;
  return fixeddecimals(text, decimalsindex, shown) ? shown : text;
}

void TmainForm::mainGridCellAfterDraw(const Tgrid* grid, int c, int r, QPainter& canvas,
                                      const QRect& cellrect) const {
  if (c == 0 && r >= firstdatarow) {
    canvas.setRenderHint(QPainter::Antialiasing, false);
    drawrowsymbol(canvas, grid->cells(symbolcol, r), rowcolor(grid, r), QRectF(cellrect), symbitmaps);
  } else if (c >= firstdatacol && r >= firstdatarow && binaryCheck->isChecked() &&
             grid->cells(c, typerow) != QLatin1String("Group")) {
    drawbinary(canvas, grid->cells(c, r), QRectF(cellrect));
  }
}

Tgrid::Tsortkey TmainForm::mainGridSortKey(const QString& value, QChar separator) {
  QString normalised = value;
  changecommas(normalised, separator);
  Tgrid::Tsortkey key;
  key.number = texttofloat(normalised, separator, key.value);
  return key;
}

int TmainForm::mainGridCustomCompare(const QString& value1, const QString& value2) {
  const QChar separator = localedecimalseparator();
  return Tgrid::comparesortkeys(mainGridSortKey(value1, separator), value1, mainGridSortKey(value2, separator),
                                value2);
}

}  // namespace vemra
