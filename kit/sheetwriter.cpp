/*
 * Writes cells into one grid and turns the batch into an undo state on commit(). The number and
 * record overloads all end in settext by column and row, which compares the new text with the old
 * and sets changed_ when they differ; commit() does nothing while that flag is unset. A static
 * list of live writers lets them commit for one another and agree on when undo recording returns.
 * A second static list keeps the dialogs to close with the document.
 */
#include "sheetwriter.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include <numerics/numbertext.h>
#include <numerics/records.h>
#include <platform/grid.h>

#include <sheet/sheetlayout.h>

#include "document.h"

namespace vemra {

QString sheetnumbertext(double x, int precision, int digits) {
  if (x == missingvalue) return QStringLiteral("?");
  return cellfloattext(x, precision, digits, localedecimalseparator());
}

namespace {
// The writers alive, oldest first.
std::vector<Tsheetwriter*>& livewriters() {
  static std::vector<Tsheetwriter*> live;
  return live;
}
}  // namespace

// While another writer lives, the document's recording is already off, so the earlier setting is
// taken from the oldest writer instead of the document.
Tsheetwriter::Tsheetwriter(Tdocument& document, int sheet, bool bound)
    : document_(document),
      sheet_(sheet),
      grid_(document.sheetgrid(sheet)),
      bound_(bound),
      recording_(livewriters().empty() ? document.undorecording() : livewriters().front()->recording_) {
  // A cell being typed is committed first, so that it is neither lost nor
  // written over the new values later; so is what the other writers of the
  // sheet have written.
  document_.endcellediting();
  // Runs before this writer joins the list, so it meets only older ones. Writers of the other
  // sheet keep their uncommitted changes.
  for (Tsheetwriter* other : livewriters())
    if (other->sheet_ == sheet_) other->commit();
  livewriters().push_back(this);
  document_.setundorecording(false);
  grid_->beginupdate();
}

Tsheetwriter::~Tsheetwriter() {
  grid_->endupdate();
  // Taken out before the test below, so that the last writer finds the list empty and puts the
  // recording back.
  std::erase(livewriters(), this);
  // Recording stays off while an earlier writer still writes.
  document_.setundorecording(livewriters().empty() && recording_);
}

void Tsheetwriter::setformat(int precision, int digits) {
  precision_ = precision;
  digits_ = digits;
}

void Tsheetwriter::settext(int c, int r, const QString& text) {
  // Writing the same text again leaves changed_ as it was, so a batch that alters nothing gives no
  // undo state.
  if (grid_->cells(c, r) != text) {
    grid_->setcell(c, r, text);
    changed_ = true;
  }
  // Stands outside the test above, so the colour is set even when the text was already there.
  if (c == colorcol && r >= firstdatarow) setrowcolor(grid_, r);
}

void Tsheetwriter::setnumber(int c, int r, double x) { settext(c, r, sheetnumbertext(x, precision_, digits_)); }

void Tsheetwriter::settext(const Tmyarray& a, int i, int j, const QString& text) {
  settext(a.datacolnums[j], a.gridrows[i], text);
}

void Tsheetwriter::setnumber(const Tmyarray& a, int i, int j, double x) {
  setnumber(a.datacolnums[j], a.gridrows[i], x);
}

void Tsheetwriter::setnumbers(const Tmyarray& a, const TarrayDD& values) {
  for (int i = 1; i <= a.numrows; ++i)
    for (int j = 1; j <= a.numcolumns; ++j) setnumber(a, i, j, values[i][j]);
}

void Tsheetwriter::settext(const Tcolumn& col, int k, const QString& text) {
  settext(col.colnum, col.gridrows[k], text);
}

void Tsheetwriter::setnumber(const Tcolumn& col, int k, double x) { setnumber(col.colnum, col.gridrows[k], x); }

namespace {
// Rows first..last switched on in every "Switch" column.
void switchon(Tgrid* g, int first, int last) {
  // The rows are clipped to firstdatarow, so the heading rows get no box.
  for (int c = firstdatacol; c < g->colcount(); ++c)
    if (g->cells(c, typerow) == QLatin1String("Switch"))
      for (int r = std::max(first, firstdatarow); r <= last; ++r) g->addcheckbox(c, r, true);
}
}  // namespace

void Tsheetwriter::setrowcount(int rows) {
  const int old = grid_->rowcount();
  if (rows == old) return;
  grid_->setrowcount(rows);
  // Growing from 10 to 12 rows switches on rows 10 and 11. After shrinking, first is above last
  // and the loop does nothing.
  switchon(grid_, old, rows - 1);
  changed_ = true;
}

void Tsheetwriter::setnewrow(int r) {
  settext(colorcol, r, QStringLiteral("Black"));
  settext(symbolcol, r, QStringLiteral("Dot"));
  // Names count from 1 at row 3, so row 5 is named "3".
  settext(namecol, r, QString::number(r - 2));
}

void Tsheetwriter::insertrows(int at, int count) {
  if (count <= 0) return;
  grid_->insertrows(at, count);
  switchon(grid_, at, at + count - 1);
  changed_ = true;
}

void Tsheetwriter::insertcols(int at, int count) {
  if (count <= 0) return;
  grid_->insertcols(at, count);
  changed_ = true;
}

void Tsheetwriter::commit() {
  if (!changed_) return;
  // The earlier setting returns for this one call, so a document that was not recording stays that
  // way. It goes off again because the writer is still alive.
  document_.setundorecording(recording_);
  document_.recordchange(sheet_, bound_);
  document_.setundorecording(false);
  // A second commit() without new writes then records nothing, also when a newer writer made the
  // first one.
  changed_ = false;
}

namespace {
std::vector<QPointer<QWidget>>& sheetdialogs() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}
}  // namespace

void closewithdocument(QWidget* dialog) {
  std::vector<QPointer<QWidget>>& list = sheetdialogs();
  // A QPointer turns null when its widget is destroyed; such entries are dropped here so that the
  // list does not keep growing.
  std::erase_if(list, [](const QPointer<QWidget>& d) { return d.isNull(); });
  list.emplace_back(dialog);
}

void closesheetdialogs() {
  // Closing may free a dialog, so the list is taken first; a dialog that
  // refuses to close stays enrolled.
  const std::vector<QPointer<QWidget>> open = std::exchange(sheetdialogs(), {});
  // The pointer is tested again after close(), which may have deleted the dialog; only one that
  // refused and still exists goes back.
  for (const QPointer<QWidget>& d : open)
    if (d && !d->close() && d) sheetdialogs().push_back(d);
}

}  // namespace vemra
