/*
 * Lays out added rows and columns, and grows a grid while a reader writes cells into it. set()
 * goes through needcol() and needrow(), which check the cell limit against the used size, record
 * the new size and only then enlarge the grid, by half where the limit allows. The used counts,
 * not the grid's size, tell trim() what to keep.
 */
#include "sheetfill.h"

#include <algorithm>

#include <platform/fileerror.h>

#include "sheetlayout.h"

namespace vemra {

void setnewrow(Tgrid* g, int r) {
  // Data rows start at row 3, so that row is numbered 1.
  const QString number = QString::number(r - 2);
  g->setcell(0, r, number);
  setdefaultrow(g, r, number);
}

void setnewcolumn(Tgrid* g, int c, const QString& name) {
  g->setcell(c, typerow, QStringLiteral("-"));
  g->setcell(c, namerow, name);
  g->setheaderpicture(c, QImage());
}

void setgroupcolumn(Tgrid* g, int c, const QString& name) {
  g->setcell(c, typerow, QStringLiteral("Group"));
  g->setcell(c, namerow, name);
  g->setheaderpicture(c, typepicture(QStringLiteral("Group")));
}

QString sheetsizerefusal(qint64 rows, qint64 cols, qint64 limit) {
  // Dividing the limit avoids a product that could overflow. With 30 columns, 50000000 / 30 gives
  // 1666666 rows; one row more would make 50000010 cells and is refused.
  if (rows <= 0 || cols <= 0 || rows <= limit / cols) return QString();
  return QStringLiteral("Too many cells for one sheet: a file may fill at most %1 cells (rows x columns)").arg(limit);
}

void checksheetsize(qint64 rows, qint64 cols, qint64 limit) {
  const QString refusal = sheetsizerefusal(rows, cols, limit);
  if (!refusal.isEmpty()) throw Tfileerror{refusal};
}

Tsheetfill::Tsheetfill(Tgrid* g, std::function<QString(int)> colname)
    : g_(g),
      colname_(std::move(colname)),
      update_(g),
      baserows_(g->rowcount()),
      basecols_(g->colcount()),
      usedrows_(g->rowcount()),
      usedcols_(g->colcount()) {}

// A count grown by half, as far as the cell limit allows with the other count.
int Tsheetfill::stepped(int count, int other) {
  // With 30 columns, 1500000 rows would grow to 2250000 but stop at 1666666. Taking the larger of
  // allowed and count keeps a grid already over the limit from shrinking.
  const qint64 allowed = maxfilecells / std::max(other, 1);
  return static_cast<int>(std::min<qint64>(qint64{count} + count / 2, std::max<qint64>(allowed, count)));
}

// The body runs before update_ is destroyed, so the trim still happens with repainting suspended.
Tsheetfill::~Tsheetfill() { trim(); }

void Tsheetfill::trim() {
  g_->setrowcount(std::max(baserows_, usedrows_));
  g_->setcolcount(std::max(basecols_, usedcols_));
}

void Tsheetfill::growrows(int rows) {
  const int old = g_->rowcount();
  g_->setrowcount(rows);
  for (int r = std::max(old, firstdatarow); r < rows; ++r) setnewrow(g_, r);
}

void Tsheetfill::growcols(int cols) {
  const int old = g_->colcount();
  g_->setcolcount(cols);
  for (int c = std::max(old, firstdatacol); c < cols; ++c)
    setnewcolumn(g_, c, colname_ ? colname_(c) : QString());
}

void Tsheetfill::needrow(int r) {
  if (r < usedrows_) return;
  checksheetsize(qint64{r} + 1, usedcols_);
  usedrows_ = r + 1;
  if (r >= g_->rowcount()) growrows(std::max(r + 1, stepped(g_->rowcount(), g_->colcount())));
}

void Tsheetfill::needcol(int c) {
  if (c < usedcols_) return;
  checksheetsize(usedrows_, qint64{c} + 1);
  usedcols_ = c + 1;
  if (c >= g_->colcount()) growcols(std::max(c + 1, stepped(g_->colcount(), g_->rowcount())));
}

void Tsheetfill::set(int c, int r, const QString& text) {
  needcol(c);
  needrow(r);
  g_->setcell(c, r, text);
}

void Tsheetfill::setsize(int rows, int cols) {
  checksheetsize(rows, cols);
  // Shrinking first keeps the grid from passing through a size such as the new rows times the old,
  // larger column count.
  g_->setrowcount(std::min(g_->rowcount(), rows));
  g_->setcolcount(std::min(g_->colcount(), cols));
  growrows(rows);
  growcols(cols);
  baserows_ = usedrows_ = rows;
  basecols_ = usedcols_ = cols;
}

}  // namespace vemra
