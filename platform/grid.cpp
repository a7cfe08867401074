/*
 * Keeps a table in memory column by column, with row heights, spans, picks and the selection
 * beside the columns. Writers change the data and then call notifycontent, notifylayout or
 * notifyselection, which emit at once or, between beginupdate and endupdate, only set a flag.
 * Inserting, deleting or moving rows has to treat the parallel arrays of every column and the row
 * heights alike, renumber the picked rows and drop the spans before it notifies; columns move as
 * whole objects. Sorting first orders a list of row numbers and rearranges the stored rows only
 * once that order is known.
 */
#include "grid.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace vemra {

namespace {
void store(Tcelltext& cell, const QString& s) {
  const QByteArray b = s.toUtf8();
  cell.assign(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
}

// The row operations below take a column's texts, which have every row, and
// its colours and check boxes, which stop after the last row that has one
// (the rows after it read as 0).

template <class V>
void insertat(V& v, int at, int count, typename V::value_type value) {
  // An array that ends at or before the insertion point needs no change, as its missing rows read
  // as 0 anyway: with colours for rows 0..4, inserting at 7 leaves it alone.
  if (static_cast<std::size_t>(at) >= v.size()) return;
  v.insert(v.begin() + at, static_cast<std::size_t>(count), value);
}

template <class V>
void eraseat(V& v, int at, int count) {
  // The end is cut to what the array holds: with 5 elements, at 3 and count 4, elements 3 and 4
  // go.
  if (static_cast<std::size_t>(at) >= v.size()) return;
  v.erase(v.begin() + at, v.begin() + std::min<std::size_t>(at + count, v.size()));
}

// Makes v hold rows 0..rows - 1 at least, when it holds any.
template <class V>
void reach(V& v, std::size_t rows) {
  if (!v.empty() && v.size() < rows) v.resize(rows);
}

template <class V>
void moveelement(V& v, int from, int to) {
  // A short array is grown to cover both places, or the rotation would run past its end. An empty
  // one stays empty, since all its rows read alike.
  reach(v, static_cast<std::size_t>(std::max(from, to)) + 1);
  if (v.empty() || from == to) return;
  // Moving 1 to 3 turns a b c d into a c d b, and moving 3 to 1 turns it into a d b c: the
  // elements between shift by one towards the gap.
  if (from < to)
    std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else
    std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

// Renumbers picked rows or columns after a structural change; newindex gives
// an index's new number, or -1 when it is gone.
template <class F>
void renumber(std::set<int>& picked, F newindex) {
  // The new numbers go into a second set: shifted in place, a picked 2 could run into a picked 3
  // that has not moved yet.
  std::set<int> out;
  for (int i : picked)
    if (const int j = newindex(i); j >= 0) out.insert(j);
  picked.swap(out);
}

// The index at the insertion point moves too: with at 2 and count 3, 1 stays and 2 becomes 5.
void renumberinserted(std::set<int>& picked, int at, int count) {
  renumber(picked, [at, count](int i) { return i >= at ? i + count : i; });
}

// With at 2 and count 3, 1 stays, 2 to 4 are gone and 5 becomes 2.
void renumberdeleted(std::set<int>& picked, int at, int count) {
  renumber(picked, [at, count](int i) { return i < at ? i : i >= at + count ? i - count : -1; });
}

// Follows the rotation in moveelement and must agree with it: from 1 to 3, 1 becomes 3, 2 becomes
// 1, 3 becomes 2 and 4 stays.
void renumbermoved(std::set<int>& picked, int from, int to) {
  renumber(picked, [from, to](int i) {
    if (i == from) return to;
    if (from < to && i > from && i <= to) return i - 1;
    if (to < from && i >= to && i < from) return i + 1;
    return i;
  });
}

// Keeps the elements whose mark is not set, in order; the number of marks
// may exceed the elements.
template <class V>
void compact(V& v, const std::vector<char>& marked) {
  if (v.empty()) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Elements beyond the marks count as not marked and are kept.
    if (i < marked.size() && marked[i]) continue;
    // An element already in its place is skipped, as moving it onto itself could empty it.
    if (kept != i) v[kept] = std::move(v[i]);
    ++kept;
  }
  v.resize(kept);
}

// The new index of each old one after compact, -1 for those removed.
std::vector<int> compactedindex(int count, const std::vector<char>& marked) {
  // With count 4 and the marks 0, 1, 0 the result is 0, -1, 1, 2. It has to treat missing marks as
  // compact does, or picks would end up on other rows than their data.
  std::vector<int> index(static_cast<std::size_t>(count));
  int kept = 0;
  for (int i = 0; i < count; ++i)
    index[i] = static_cast<std::size_t>(i) < marked.size() && marked[i] ? -1 : kept++;
  return index;
}

// Sorts the indices ascending by before(a, b) with a bottom-up merge sort:
// stable, and safe with a comparison that is not a strict weak order (each
// merge step only takes the head of one run or the other).
template <class Tbefore>
void mergesort(std::vector<int>& index, Tbefore before) {
  std::vector<int> work(index.size());
  const std::size_t n = index.size();
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      // Both ends are cut to n, so a last run without a partner is just copied: with 5 elements
      // and width 2, the run at 4 has mid and hi both 5.
      const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      // The right head is taken only when it is before the left one. Equal elements therefore take
      // the left first, which makes the sort stable.
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) work[k++] = before(index[j], index[i]) ? index[j++] : index[i++];
      while (i < mid) work[k++] = index[i++];
      while (j < hi) work[k++] = index[j++];
    }
    // The merged pass becomes the source of the next one. The other vector is scratch, since each
    // pass writes all n places.
    index.swap(work);
  }
}

// Reorders v[top..] so that element top + k becomes the old element order[k].
template <class V>
void permute(V& v, int top, const std::vector<int>& order) {
  // A short array has to cover every reordered row first, because a colour or check box may move
  // to a row beyond its present end.
  reach(v, top + order.size());
  if (v.empty()) return;
  // The rows are moved out before any is written back, since a target may be the source of a later
  // one. The order holds row numbers of the whole grid, hence the minus top: with top 2 and order
  // 4, 2, 3, row 2 receives old[2]. Each row may occur only once, as its element is moved away.
  V old(std::make_move_iterator(v.begin() + top),
        std::make_move_iterator(v.begin() + top + static_cast<std::ptrdiff_t>(order.size())));
  for (std::size_t k = 0; k < order.size(); ++k) v[top + k] = std::move(old[order[k] - top]);
}

// A header click in a disjunct mode: the run lo..hi picked (extend), or the
// clicked one i picked or unpicked.
void pick(std::set<int>& picked, int i, int lo, int hi, bool extend) {
  // Extending only adds to the picks. Otherwise erase tells by its count whether i was picked, and
  // a 0 means that it has to be picked now.
  if (extend)
    for (int j = lo; j <= hi; ++j) picked.insert(j);
  else if (!picked.erase(i))
    picked.insert(i);
}
}  // namespace

Tgrid::Tgrid(QObject* parent) : QObject(parent) {}

void Tgrid::checkwrite(int c, int r) const {
  // Picks the index to report: where the column is good at row 0 the row is at fault, otherwise
  // the column is reported. The callers test inside once more, so nothing is written outside the
  // grid should checkindex return.
  if (!inside(c, r)) checkindex(inside(c, 0) ? r : c, inside(c, 0) ? rows_ : colcount());
}

// Colours and check boxes are only ever cut here, not grown. Without the cut, those of removed
// rows would show again when rows are added later.
void Tgrid::resizecolumn(Tcolumn& col) const {
  const auto rows = static_cast<std::size_t>(rows_);
  col.text.resize(rows);
  if (col.color.size() > rows) col.color.resize(rows);
  if (col.check.size() > rows) col.check.resize(rows);
}

void Tgrid::notifycontent() {
  if (updatecount_ > 0)
    pendingcontent_ = true;
  else
    emit contentchanged();
}

void Tgrid::notifylayout() {
  if (updatecount_ > 0)
    pendinglayout_ = true;
  else
    emit layoutchanged();
}

void Tgrid::setrowcount(int rows) {
  rows = std::max(rows, 0);
  if (rows == rows_) return;
  rows_ = rows;
  for (Tcolumn& col : columns_) resizecolumn(col);
  // -1 marks a row without a height of its own, which rowheight answers with the default. 0 is a
  // real height.
  rowheights_.resize(static_cast<std::size_t>(rows_), -1);
  // lower_bound gives the first pick that no longer has a row, so growing the grid removes none.
  pickedrows_.erase(pickedrows_.lower_bound(rows_), pickedrows_.end());
  clampselection();
  // Spans are not fitted to the new size but dropped, on growing too: whoever set them has to set
  // them again.
  spans_.clear();
  notifylayout();
}

void Tgrid::setcolcount(int cols) {
  cols = std::max(cols, 0);
  if (cols == colcount()) return;
  columns_.resize(static_cast<std::size_t>(cols));
  // New columns start without rows, so this loop is what gives them a text for every row, which
  // the cell methods rely on.
  for (Tcolumn& col : columns_) resizecolumn(col);
  pickedcols_.erase(pickedcols_.lower_bound(cols), pickedcols_.end());
  clampselection();
  spans_.clear();
  notifylayout();
}

void Tgrid::swapcontents(Tgrid& other) {
  // The tuple holds references, so swapping two of them exchanges the members themselves without
  // copying a cell. The default sizes, check texts, selection mode and update state are not listed
  // and stay with their grid.
  const auto contents = [](Tgrid& g) {
    return std::tie(g.columns_, g.rowheights_, g.spans_, g.rows_, g.fixedrows_, g.fixedcols_, g.selection_,
                    g.pickedcols_, g.pickedrows_, g.anchorcol_, g.anchorrow_, g.focuscol_, g.focusrow_);
  };
  auto mine = contents(*this), theirs = contents(other);
  mine.swap(theirs);
  // Each grid reports for itself, so one that is inside an update holds its signals back while the
  // other emits.
  for (Tgrid* g : {this, &other}) {
    g->notifylayout();
    g->notifycontent();
    g->notifyselection();
  }
}

void Tgrid::clampselection() {
  // In an empty grid the limit is 0 rather than -1, so no index is pushed below zero. A selection
  // beyond the end falls onto the last row: 5..8 becomes 3..3 with 4 rows. No selection signal is
  // sent from here.
  const int lastrow = std::max(rows_ - 1, 0), lastcol = std::max(colcount() - 1, 0);
  selection_.top = std::min(selection_.top, lastrow);
  selection_.bottom = std::min(selection_.bottom, lastrow);
  selection_.left = std::min(selection_.left, lastcol);
  selection_.right = std::min(selection_.right, lastcol);
  focusrow_ = std::min(focusrow_, lastrow);
  focuscol_ = std::min(focuscol_, lastcol);
}

void Tgrid::setfixedrows(int n) {
  fixedrows_ = std::max(n, 0);
  notifylayout();
}

void Tgrid::setfixedcols(int n) {
  fixedcols_ = std::max(n, 0);
  notifylayout();
}

QString Tgrid::cells(int c, int r) const {
  if (!inside(c, r)) return QString();
  const std::string_view s = columns_[c].text[r].view();
  return s.empty() ? QString() : QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void Tgrid::setcell(int c, int r, const QString& text) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  store(columns_[c].text[r], text);
  notifycontent();
}

// The view points into the cell's own storage, so it must not be used after the cell or the grid's
// structure changes.
std::string_view Tgrid::cellutf8(int c, int r) const {
  if (!inside(c, r)) return {};
  return columns_[c].text[r].view();
}

void Tgrid::setcellutf8(int c, int r, std::string_view text) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  columns_[c].text[r].assign(text);
  notifycontent();
}

bool Tgrid::cellempty(int c, int r) const {
  return !inside(c, r) || columns_[c].text[r].empty();
}

void Tgrid::clearcells(int left, int top, int right, int bottom) {
  // The range is cut to the grid, so a caller may pass limits that are too wide. Only texts are
  // cleared; colours and check boxes stay.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, colcount() - 1);
  bottom = std::min(bottom, rows_ - 1);
  for (int c = left; c <= right; ++c)
    for (int r = top; r <= bottom; ++r) columns_[c].text[r].clear();
  notifycontent();
}

TalphaColor Tgrid::cellcolor(int c, int r) const {
  if (!inside(c, r) || static_cast<std::size_t>(r) >= columns_[c].color.size()) return 0;
  return columns_[c].color[r];
}

void Tgrid::setcellcolor(int c, int r, TalphaColor color) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  Tcolumn& col = columns_[c];
  if (static_cast<std::size_t>(r) >= col.color.size()) {
    // Beyond the stored colours a cell reads as 0 already, so setting 0 there needs neither memory
    // nor a signal.
    if (color == 0) return;
    col.color.resize(static_cast<std::size_t>(r) + 1, 0);
  }
  col.color[r] = color;
  notifycontent();
}

bool Tgrid::hascheckbox(int c, int r) const {
  return inside(c, r) && static_cast<std::size_t>(r) < columns_[c].check.size() && columns_[c].check[r];
}

void Tgrid::addcheckbox(int c, int r, bool checked) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  Tcolumn& col = columns_[c];
  if (static_cast<std::size_t>(r) >= col.check.size()) col.check.resize(static_cast<std::size_t>(r) + 1, 0);
  col.check[r] = 1;
  // The state of a check box is the cell's text itself, so adding a box replaces what the cell
  // held.
  store(col.text[r], checked ? checktext_ : unchecktext_);
  notifycontent();
}

void Tgrid::removecheckbox(int c, int r) {
  if (!hascheckbox(c, r)) return;
  // The text stays, so a cell that held a box goes on showing its check text as plain text.
  columns_[c].check[r] = 0;
  notifycontent();
}

bool Tgrid::checkboxstate(int c, int r) const {
  // Any text other than the check text reads as unchecked, and writing the check text with setcell
  // checks the box.
  return hascheckbox(c, r) && cells(c, r) == checktext_;
}

void Tgrid::setcheckboxstate(int c, int r, bool checked) {
  if (!hascheckbox(c, r)) return;
  store(columns_[c].text[r], checked ? checktext_ : unchecktext_);
  notifycontent();
}

// Boxes already in the grid keep their texts while checkboxstate compares with the new one, so the
// texts belong set before the first box is added.
void Tgrid::setchecktexts(const QString& checked, const QString& unchecked) {
  checktext_ = checked;
  unchecktext_ = unchecked;
}

QImage Tgrid::headerpicture(int c) const {
  return c >= 0 && c < colcount() ? columns_[c].picture : QImage();
}

void Tgrid::setheaderpicture(int c, const QImage& picture) {
  if (c < 0 || c >= colcount()) return;
  columns_[c].picture = picture;
  notifylayout();
}

int Tgrid::rowheight(int r) const {
  if (r < 0 || r >= rows_) return 0;
  return rowheights_[r] < 0 ? defaultrowheight_ : rowheights_[r];
}

int Tgrid::colwidth(int c) const {
  if (c < 0 || c >= colcount()) return 0;
  return columns_[c].width < 0 ? defaultcolwidth_ : columns_[c].width;
}

void Tgrid::setrowheight(int r, int height) {
  if (r < 0 || r >= rows_) return;
  // A negative height becomes 0, as it would otherwise be read as a row without its own height. A
  // row given a height here cannot be returned to the default this way.
  rowheights_[r] = std::max(height, 0);
  notifylayout();
}

void Tgrid::setcolwidth(int c, int width) {
  if (c < 0 || c >= colcount()) return;
  columns_[c].width = std::max(width, 0);
  notifylayout();
}

void Tgrid::setdefaultsizes(int rowheight, int colwidth) {
  defaultrowheight_ = rowheight;
  defaultcolwidth_ = colwidth;
  notifylayout();
}

void Tgrid::notifyselection() {
  if (updatecount_ > 0)
    pendingselection_ = true;
  else
    emit selectionchanged();
}

void Tgrid::setselection(const Tgridrect& rect) {
  selection_ = rect;
  // The corners may come in any order, as from a drag upwards or to the left, while the tests in
  // rowselected and colselected need them ascending. The rectangle is not cut to the grid.
  if (selection_.left > selection_.right) std::swap(selection_.left, selection_.right);
  if (selection_.top > selection_.bottom) std::swap(selection_.top, selection_.bottom);
  notifyselection();
}

void Tgrid::setselectionmode(Tselectionmode mode) {
  // Setting the same mode again keeps the picks, except for cellrange, which clears them each
  // time. The rectangle stays in every case.
  if (mode != selectionmode_ || mode == Tselectionmode::cellrange) {
    pickedcols_.clear();
    pickedrows_.clear();
  }
  selectionmode_ = mode;
  notifyselection();
}

void Tgrid::pickcolumn(int c, bool picked) {
  if (picked)
    pickedcols_.insert(c);
  else
    pickedcols_.erase(c);
  notifyselection();
}

void Tgrid::pickrow(int r, bool picked) {
  if (picked)
    pickedrows_.insert(r);
  else
    pickedrows_.erase(r);
  notifyselection();
}

bool Tgrid::isselected(int c, int r) const {
  // In a disjunct mode one direction asks the picks and the other the rectangle, so both must
  // agree for a cell to be selected.
  return rowselected(r) && colselected(c);
}

bool Tgrid::rowselected(int r) const {
  switch (selectionmode_) {
    case Tselectionmode::none:
      return false;
    case Tselectionmode::disjunctrows:
      return rowpicked(r);
    case Tselectionmode::disjunctcolumns:
      // Without a picked column the rectangle still holds an earlier selection, which must not
      // make rows look selected.
      if (pickedcols_.empty()) return false;
      break;
    default:
      break;
  }
  return r >= selection_.top && r <= selection_.bottom;
}

bool Tgrid::colselected(int c) const {
  switch (selectionmode_) {
    case Tselectionmode::none:
      return false;
    case Tselectionmode::disjunctcolumns:
      return columnpicked(c);
    case Tselectionmode::disjunctrows:
      if (pickedrows_.empty()) return false;
      break;
    default:
      break;
  }
  return c >= selection_.left && c <= selection_.right;
}

// In a disjunct mode a header click picks or unpicks its row or column, or
// with extend picks the run from the anchor; the rectangle then spans the
// picks across the other direction.
void Tgrid::columnheaderclick(int c, bool extend) {
  if (c < 0 || c >= colcount()) return;
  // With the anchor at 5, an extending click on 2 gives 2..5; without extend both ends are the
  // clicked column.
  const int lo = std::min(extend ? anchorcol_ : c, c), hi = std::max(extend ? anchorcol_ : c, c);
  if (selectionmode_ == Tselectionmode::cellrange || selectionmode_ == Tselectionmode::columnrange) {
    setselection({lo, 0, hi, rows_ - 1});
  } else if (selectionmode_ == Tselectionmode::disjunctcolumns) {
    pick(pickedcols_, c, lo, hi, extend);
    // The rectangle runs from the first pick to the last: picks 1 and 4 give 1..4, yet colselected
    // asks the picks, so 2 and 3 stay unselected.
    if (!pickedcols_.empty()) setselection({*pickedcols_.begin(), 0, *pickedcols_.rbegin(), rows_ - 1});
    // Needed when the click removed the last pick, as setselection is then skipped and sends no
    // signal.
    notifyselection();
  } else {
    return;
  }
  // Extending leaves the anchor where it was, so repeated extending clicks all measure from the
  // same column.
  if (!extend) anchorcol_ = c;
}

void Tgrid::rowheaderclick(int r, bool extend) {
  if (r < 0 || r >= rows_) return;
  const int lo = std::min(extend ? anchorrow_ : r, r), hi = std::max(extend ? anchorrow_ : r, r);
  if (selectionmode_ == Tselectionmode::cellrange || selectionmode_ == Tselectionmode::rowrange) {
    setselection({0, lo, colcount() - 1, hi});
  } else if (selectionmode_ == Tselectionmode::disjunctrows) {
    pick(pickedrows_, r, lo, hi, extend);
    if (!pickedrows_.empty()) setselection({0, *pickedrows_.begin(), colcount() - 1, *pickedrows_.rbegin()});
    // As for columns, this reports the click that unpicks the last row.
    notifyselection();
  } else {
    return;
  }
  if (!extend) anchorrow_ = r;
}

void Tgrid::setfocusedcell(int c, int r) {
  focuscol_ = c;
  focusrow_ = r;
}

void Tgrid::setspan(int c, int r, int colspan, int rowspan, bool bold) {
  if (!inside(c, r) || colspan < 1 || rowspan < 1) return;
  // A span is cut at the grid's edge: 5 columns from column 7 of 10 become 3.
  colspan = std::min(colspan, colcount() - c);
  rowspan = std::min(rowspan, rows_ - r);
  // A cell starts at most one span, so a new one replaces the old, and a call with 1 by 1 only
  // removes it.
  std::erase_if(spans_, [c, r](const Tgridrect& s) { return s.left == c && s.top == r; });
  if (colspan > 1 || rowspan > 1) {
    Tgridspan span;
    span.left = c;
    span.top = r;
    span.right = c + colspan - 1;
    span.bottom = r + rowspan - 1;
    span.bold = bold;
    spans_.push_back(span);
  }
  notifylayout();
}

bool Tgrid::boldcell(int c, int r) const {
  // Only the top left cell of a bold span answers true, not the cells it covers.
  return std::any_of(spans_.begin(), spans_.end(),
                     [c, r](const Tgridspan& s) { return s.bold && s.left == c && s.top == r; });
}

void Tgrid::clearspans() {
  if (spans_.empty()) return;
  spans_.clear();
  notifylayout();
}

void Tgrid::insertrows(int at, int count) {
  if (count <= 0) return;
  // A position past the end appends.
  at = std::clamp(at, 0, rows_);
  rows_ += count;
  for (Tcolumn& col : columns_) {
    // insertat would skip an insertion at the very end, but the texts must have every row, so they
    // are inserted directly.
    col.text.insert(col.text.begin() + at, static_cast<std::size_t>(count), Tcelltext());
    insertat(col.color, at, count, 0);
    insertat(col.check, at, count, 0);
  }
  rowheights_.insert(rowheights_.begin() + at, static_cast<std::size_t>(count), -1);
  // Picks follow their rows, while the selection rectangle keeps its numbers.
  renumberinserted(pickedrows_, at, count);
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::deleterows(int at, int count) {
  if (at < 0 || at >= rows_ || count <= 0) return;
  // Cut before rows_ changes, as the row heights are erased below without a check of their own.
  count = std::min(count, rows_ - at);
  rows_ -= count;
  for (Tcolumn& col : columns_) {
    eraseat(col.text, at, count);
    eraseat(col.color, at, count);
    eraseat(col.check, at, count);
  }
  rowheights_.erase(rowheights_.begin() + at, rowheights_.begin() + at + count);
  renumberdeleted(pickedrows_, at, count);
  clampselection();
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::insertcols(int at, int count) {
  if (count <= 0) return;
  at = std::clamp(at, 0, colcount());
  Tcolumn fresh;
  // Sized once and then copied, so each new column has a text for every row.
  resizecolumn(fresh);
  columns_.insert(columns_.begin() + at, static_cast<std::size_t>(count), fresh);
  renumberinserted(pickedcols_, at, count);
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::deletecols(int at, int count) {
  if (at < 0 || at >= colcount() || count <= 0) return;
  count = std::min(count, colcount() - at);
  columns_.erase(columns_.begin() + at, columns_.begin() + at + count);
  renumberdeleted(pickedcols_, at, count);
  clampselection();
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::deleterows(const std::vector<char>& marked) {
  // The marks use the old row numbers, so the new ones are worked out before anything moves. For 5
  // rows and the marks 0, 1, 0, 1 the index is 0, -1, 1, -1, 2, and 3 rows are kept.
  const std::vector<int> index = compactedindex(rows_, marked);
  const int kept = static_cast<int>(std::count_if(index.begin(), index.end(), [](int i) { return i >= 0; }));
  if (kept == rows_) return;
  for (Tcolumn& col : columns_) {
    compact(col.text, marked);
    compact(col.color, marked);
    compact(col.check, marked);
  }
  compact(rowheights_, marked);
  renumber(pickedrows_, [&index](int i) { return index[i]; });
  rows_ = kept;
  clampselection();
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::deletecols(const std::vector<char>& marked) {
  const std::vector<int> index = compactedindex(colcount(), marked);
  compact(columns_, marked);
  // colcount already gives the number after compact, while index has an entry for each former
  // column: when they are equal nothing was marked, and no signal is due.
  if (static_cast<std::size_t>(colcount()) == index.size()) return;
  renumber(pickedcols_, [&index](int i) { return index[i]; });
  clampselection();
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::moverow(int from, int to) {
  if (from < 0 || to < 0 || from >= rows_ || to >= rows_ || from == to) return;
  for (Tcolumn& col : columns_) {
    moveelement(col.text, from, to);
    moveelement(col.color, from, to);
    moveelement(col.check, from, to);
  }
  moveelement(rowheights_, from, to);
  renumbermoved(pickedrows_, from, to);
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::movecol(int from, int to) {
  if (from < 0 || to < 0 || from >= colcount() || to >= colcount() || from == to) return;
  // Width, header picture, colours and check boxes are part of the column and move with it.
  moveelement(columns_, from, to);
  renumbermoved(pickedcols_, from, to);
  spans_.clear();
  notifylayout();
  notifycontent();
}

void Tgrid::sortrowsby(int keycol, int top, int bottom,
                       const std::function<void(const std::vector<int>&)>& prepare,
                       const std::function<bool(int, int)>& before) {
  top = std::max(top, 0);
  bottom = std::min(bottom, rows_ - 1);
  if (keycol < 0 || keycol >= colcount() || bottom <= top) return;
  const Tcolumn& key = columns_[keycol];
  std::vector<int> keyed, blank;
  // Rows with an empty key are set aside in their order. They end up last whether the sort ascends
  // or descends, and neither prepare nor before ever gets one.
  for (int r = top; r <= bottom; ++r) (key.text[r].empty() ? blank : keyed).push_back(r);
  // Called once before the first comparison, so that a caller can work out its keys for just these
  // rows.
  prepare(keyed);
  mergesort(keyed, before);
  // Now the list names each row from top to bottom exactly once, as permute needs.
  keyed.insert(keyed.end(), blank.begin(), blank.end());
  for (Tcolumn& col : columns_) {
    permute(col.text, top, keyed);
    permute(col.color, top, keyed);
    permute(col.check, top, keyed);
  }
  // Heights travel with their rows; spans, picks and the selection keep their places.
  permute(rowheights_, top, keyed);
  notifylayout();
  notifycontent();
}

void Tgrid::sortrows(int keycol, int top, int bottom, bool descending, const Tcellcompare& compare) {
  // Indexed by row number, so before finds a text directly. Each is decoded once rather than at
  // every comparison.
  std::vector<QString> texts(static_cast<std::size_t>(rows_));
  sortrowsby(
      keycol, top, bottom,
      [&](const std::vector<int>& keyed) {
        for (int r : keyed) texts[r] = cells(keycol, r);
      },
      [&](int a, int b) {
        const int order = compare(texts[a], texts[b]);
        // Descending turns the test round instead of reversing the result, so rows with equal keys
        // keep their order both ways.
        return descending ? order > 0 : order < 0;
      });
}

int Tgrid::comparesortkeys(const Tsortkey& a, const QString& texta, const Tsortkey& b, const QString& textb) {
  // Only two numbers compare by value; any other pair compares by text. This can run in a circle:
  // where 10a is not a number, 9 is before 10 by value, 10 before 10a by text, and 10a before 9 by
  // text. That is why the sort must bear an inconsistent order.
  if (a.number && b.number) return a.value < b.value ? -1 : a.value != b.value ? 1 : 0;
  const int order = texta.compare(textb, Qt::CaseSensitive);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void Tgrid::sortrows(int keycol, int top, int bottom, bool descending, const Tcellkey& key) {
  std::vector<QString> texts(static_cast<std::size_t>(rows_));
  std::vector<Tsortkey> keys(static_cast<std::size_t>(rows_));
  sortrowsby(
      keycol, top, bottom,
      [&](const std::vector<int>& keyed) {
        for (int r : keyed) {
          texts[r] = cells(keycol, r);
          // Worked out once for each row, as a comparison may need the same key many times.
          keys[r] = key(texts[r]);
        }
      },
      [&](int a, int b) {
        const int order = comparesortkeys(keys[a], texts[a], keys[b], texts[b]);
        return descending ? order > 0 : order < 0;
      });
}

void Tgrid::beginupdate() { ++updatecount_; }

void Tgrid::endupdate() {
  // Updates may be nested and only the outermost end emits. An end without a beginning is ignored.
  if (updatecount_ == 0 || --updatecount_ > 0) return;
  // The flag is cleared before the signal goes out, so a slot that runs an update of its own does
  // not send the same signal again.
  if (std::exchange(pendinglayout_, false)) emit layoutchanged();
  if (std::exchange(pendingcontent_, false)) emit contentchanged();
  if (std::exchange(pendingselection_, false)) emit selectionchanged();
}

std::size_t Tgrid::storagebytes() const {
  // Counts reserved room rather than the part in use. Header pictures, spans and picks are left
  // out.
  std::size_t bytes = columns_.capacity() * sizeof(Tcolumn) + rowheights_.capacity() * sizeof(int);
  for (const Tcolumn& col : columns_) {
    bytes += col.text.capacity() * sizeof(Tcelltext);
    for (const Tcelltext& s : col.text) bytes += s.heapbytes();
    bytes += col.color.capacity() * sizeof(TalphaColor) + col.check.capacity();
  }
  return bytes;
}

}  // namespace vemra
