#include "grid.h"

#include <algorithm>

namespace vemra {

namespace {
std::string toutf8(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

template <class V>
void insertat(V& v, int at, int count, typename V::value_type value) {
  if (v.empty()) return;
  v.insert(v.begin() + at, static_cast<std::size_t>(count), value);
}

template <class V>
void eraseat(V& v, int at, int count) {
  if (v.empty()) return;
  v.erase(v.begin() + at, v.begin() + at + count);
}

template <class V>
void moveelement(V& v, int from, int to) {
  if (v.empty() || from == to) return;
  if (from < to)
    std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else
    std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}
}  // namespace

Tgrid::Tgrid(QObject* parent) : QObject(parent) {}

void Tgrid::checkwrite(int c, int r) const {
  if (!inside(c, r)) checkindex(inside(c, 0) ? r : c, inside(c, 0) ? rows_ : colcount());
}

void Tgrid::resizecolumn(Tcolumn& col) const {
  col.text.resize(static_cast<std::size_t>(rows_));
  if (!col.color.empty()) col.color.resize(static_cast<std::size_t>(rows_), 0);
  if (!col.check.empty()) col.check.resize(static_cast<std::size_t>(rows_), 0);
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
  rowheights_.resize(static_cast<std::size_t>(rows_), -1);
  clampselection();
  notifylayout();
}

void Tgrid::setcolcount(int cols) {
  cols = std::max(cols, 0);
  if (cols == colcount()) return;
  columns_.resize(static_cast<std::size_t>(cols));
  for (Tcolumn& col : columns_) resizecolumn(col);
  picked_.erase(picked_.lower_bound(cols), picked_.end());
  clampselection();
  notifylayout();
}

void Tgrid::clampselection() {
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
  const std::string& s = columns_[c].text[r];
  return s.empty() ? QString() : QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void Tgrid::setcell(int c, int r, const QString& text) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  columns_[c].text[r] = toutf8(text);
  notifycontent();
}

bool Tgrid::cellempty(int c, int r) const {
  return !inside(c, r) || columns_[c].text[r].empty();
}

void Tgrid::clearcells(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, colcount() - 1);
  bottom = std::min(bottom, rows_ - 1);
  for (int c = left; c <= right; ++c)
    for (int r = top; r <= bottom; ++r) columns_[c].text[r].clear();
  notifycontent();
}

TalphaColor Tgrid::cellcolor(int c, int r) const {
  if (!inside(c, r) || columns_[c].color.empty()) return 0;
  return columns_[c].color[r];
}

void Tgrid::setcellcolor(int c, int r, TalphaColor color) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  Tcolumn& col = columns_[c];
  if (col.color.empty()) {
    if (color == 0) return;
    col.color.assign(static_cast<std::size_t>(rows_), 0);
  }
  col.color[r] = color;
  notifycontent();
}

bool Tgrid::hascheckbox(int c, int r) const {
  return inside(c, r) && !columns_[c].check.empty() && columns_[c].check[r];
}

void Tgrid::addcheckbox(int c, int r, bool checked) {
  checkwrite(c, r);
  if (!inside(c, r)) return;
  Tcolumn& col = columns_[c];
  if (col.check.empty()) col.check.assign(static_cast<std::size_t>(rows_), 0);
  col.check[r] = 1;
  col.text[r] = toutf8(checked ? checktext_ : unchecktext_);
  notifycontent();
}

void Tgrid::removecheckbox(int c, int r) {
  if (!hascheckbox(c, r)) return;
  columns_[c].check[r] = 0;
  notifycontent();
}

bool Tgrid::checkboxstate(int c, int r) const {
  return hascheckbox(c, r) && cells(c, r) == checktext_;
}

void Tgrid::setcheckboxstate(int c, int r, bool checked) {
  if (!hascheckbox(c, r)) return;
  columns_[c].text[r] = toutf8(checked ? checktext_ : unchecktext_);
  notifycontent();
}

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

void Tgrid::setselection(const Tgridrect& rect) {
  selection_ = rect;
  if (selection_.left > selection_.right) std::swap(selection_.left, selection_.right);
  if (selection_.top > selection_.bottom) std::swap(selection_.top, selection_.bottom);
  if (updatecount_ > 0)
    pendingselection_ = true;
  else
    emit selectionchanged();
}

void Tgrid::setselectionmode(Tselectionmode mode) {
  selectionmode_ = mode;
  if (mode == Tselectionmode::cellrange) picked_.clear();
  setselection(selection_);
}

void Tgrid::pickcolumn(int c, bool picked) {
  if (picked)
    picked_.insert(c);
  else
    picked_.erase(c);
  setselection(selection_);
}

void Tgrid::clearpicked() {
  picked_.clear();
  setselection(selection_);
}

bool Tgrid::isselected(int c, int r) const {
  if (r < selection_.top || r > selection_.bottom) return false;
  if (selectionmode_ == Tselectionmode::disjunctcolumns) return columnpicked(c);
  return c >= selection_.left && c <= selection_.right;
}

void Tgrid::setfocusedcell(int c, int r) {
  focuscol_ = c;
  focusrow_ = r;
}

void Tgrid::insertrows(int at, int count) {
  if (count <= 0) return;
  at = std::clamp(at, 0, rows_);
  rows_ += count;
  for (Tcolumn& col : columns_) {
    col.text.insert(col.text.begin() + at, static_cast<std::size_t>(count), std::string());
    insertat(col.color, at, count, 0);
    insertat(col.check, at, count, 0);
  }
  rowheights_.insert(rowheights_.begin() + at, static_cast<std::size_t>(count), -1);
  notifylayout();
  notifycontent();
}

void Tgrid::deleterows(int at, int count) {
  if (at < 0 || at >= rows_ || count <= 0) return;
  count = std::min(count, rows_ - at);
  rows_ -= count;
  for (Tcolumn& col : columns_) {
    eraseat(col.text, at, count);
    eraseat(col.color, at, count);
    eraseat(col.check, at, count);
  }
  rowheights_.erase(rowheights_.begin() + at, rowheights_.begin() + at + count);
  clampselection();
  notifylayout();
  notifycontent();
}

void Tgrid::insertcols(int at, int count) {
  if (count <= 0) return;
  at = std::clamp(at, 0, colcount());
  Tcolumn fresh;
  resizecolumn(fresh);
  columns_.insert(columns_.begin() + at, static_cast<std::size_t>(count), fresh);
  std::set<int> shifted;
  for (int c : picked_) shifted.insert(c >= at ? c + count : c);
  picked_ = shifted;
  notifylayout();
  notifycontent();
}

void Tgrid::deletecols(int at, int count) {
  if (at < 0 || at >= colcount() || count <= 0) return;
  count = std::min(count, colcount() - at);
  columns_.erase(columns_.begin() + at, columns_.begin() + at + count);
  std::set<int> shifted;
  for (int c : picked_) {
    if (c < at)
      shifted.insert(c);
    else if (c >= at + count)
      shifted.insert(c - count);
  }
  picked_ = shifted;
  clampselection();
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
  notifylayout();
  notifycontent();
}

void Tgrid::movecol(int from, int to) {
  if (from < 0 || to < 0 || from >= colcount() || to >= colcount() || from == to) return;
  moveelement(columns_, from, to);
  notifylayout();
  notifycontent();
}

void Tgrid::beginupdate() { ++updatecount_; }

void Tgrid::endupdate() {
  if (updatecount_ == 0 || --updatecount_ > 0) return;
  if (std::exchange(pendinglayout_, false)) emit layoutchanged();
  if (std::exchange(pendingcontent_, false)) emit contentchanged();
  if (std::exchange(pendingselection_, false)) emit selectionchanged();
}

std::size_t Tgrid::storagebytes() const {
  std::size_t bytes = columns_.capacity() * sizeof(Tcolumn) + rowheights_.capacity() * sizeof(int);
  for (const Tcolumn& col : columns_) {
    bytes += col.text.capacity() * sizeof(std::string);
    for (const std::string& s : col.text)
      if (s.capacity() > 15) bytes += s.capacity() + 1;  // beyond the inline buffer
    bytes += col.color.capacity() * sizeof(TalphaColor) + col.check.capacity();
  }
  return bytes;
}

}  // namespace vemra
