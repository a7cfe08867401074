// Selection access: the main window hands the selection of the current sheet
// to a window as one matrix record (getarray) or as separate columns
// (getcolumns, getcolumnsandtexts), and splits a column by its group labels (getgroups_ascolumns).
// An empty or invalid selection is reported here, so callers only test the
// result; so is a number too large to compute with, except for the commands
// that take the selection as it is (selectionasis.h). Records are built in a
// local pointer and handed over only when complete, so a failure leaves
// nothing half made.

#include <QHash>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <numerics/numbertext.h>
#include <numerics/parallel.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <sheet/sheetlayout.h>
#include <sheet/valuerange.h>

#include "mainUnit.h"
#include "selectionasis.h"

namespace vemra {

namespace {

const QString typeGroup = QStringLiteral("Group");
const QString typeString = QStringLiteral("String");
const QString typeSwitch = QStringLiteral("Switch");

// A cell that is empty or "?", a usable number, text that is no number, or a
// number beyond largestvalue in size (or not finite).
enum class Tcellkind { missing, number, invalid, outofrange };

// The numbers a reader takes: only usable ones, or every one the cell grammar
// reads (for commands that carry values over without computing with them).
enum class Tvaluerange { usable, any };

bool usable(double value) { return std::fabs(value) <= largestvalue; }

// Reads a data cell: normalised with changecommas, then empty or "?" is
// missing and anything else must convert whole in the locale's format to a
// usable number.
Tcellkind readcell(const QString& text, QChar separator, QString& normalised, double& value) {
  normalised = text;
  TmainForm::changecommas(normalised, separator);
  if (normalised.isEmpty() || normalised == QLatin1String("?")) return Tcellkind::missing;
  if (!texttofloat(normalised, separator, value)) return Tcellkind::invalid;
  return usable(value) ? Tcellkind::number : Tcellkind::outofrange;
}

bool refused(Tcellkind kind) { return kind == Tcellkind::invalid || kind == Tcellkind::outofrange; }

// readcell on the grid's bytes of a plain ASCII cell, with an ASCII decimal
// separator (0 when it is not): the same normalisation (blanks trimmed, the
// other one of "." and "," made the separator, a whole-cell nucleotide letter
// to its code) without making a text of the cell. False when the cell needs
// readcell: it holds other characters, or it is refused (readcell then
// gives the text to report).
bool readasciicell(std::string_view text, char separator, std::string& scratch, double& value, Tcellkind& kind) {
  if (separator == 0) return false;
  if (!std::all_of(text.begin(), text.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
    return false;
  const auto space = [](char b) { return b == ' ' || (b >= '\t' && b <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.empty() || text == "?") {
    kind = Tcellkind::missing;
    return true;
  }
  if (text.size() == 1) {
    static constexpr std::string_view letters = "AaTtUuCcGg";
    static constexpr double codes[] = {1, 1, 2, 2, 2, 2, 3, 3, 4, 4};
    if (const std::size_t k = letters.find(text[0]); k != std::string_view::npos) {
      value = codes[k];
      kind = Tcellkind::number;
      return true;
    }
  }
  const char other = separator == ',' ? '.' : ',';
  if (text.find(other) != std::string_view::npos) {
    scratch.assign(text);
    std::replace(scratch.begin(), scratch.end(), other, separator == ',' ? ',' : '.');
    text = scratch;
  }
  if (!texttofloat(text, separator, value) || !usable(value)) return false;
  kind = Tcellkind::number;
  return true;
}

// The message on a refused cell (c, r), which readcell found to be of the
// given kind with the given value. The cell is quoted as typed, not in the
// upper case readcell compares in.
void reportrefused(const Tgrid& g, int c, int r, Tcellkind kind, double value) {
  QString text = QStringLiteral("Invalid value \"") + g.cells(c, r) + QStringLiteral("\" in row ") +
                 g.cells(namecol, r) + QStringLiteral(" column ") + g.cells(c, namerow);
  if (kind == Tcellkind::outofrange)
    text += std::isnan(value) ? QStringLiteral(": not a number")
                              : QStringLiteral(": numbers must lie between -1E144 and 1E144");
  dialogs().showerror(text);
}

// Numbers the labels of one group column: a cell of exactly "?" is missing;
// otherwise its trimmed text is looked up without regard to case (the form met
// first stays in the list) and appended when new.
class Tlabeller {
 public:
  explicit Tlabeller(QStringList& names) : names_(names) {}
  std::int32_t number(const QString& cell) {
    if (cell == QLatin1String("?")) return missinggroup;
    const QString label = cell.trimmed();
    const QString key = label.toCaseFolded();
    const auto found = index_.constFind(key);
    if (found != index_.cend()) return *found;
    names_.append(label);
    const auto n = static_cast<std::int32_t>(names_.size());
    index_.insert(key, n);
    return n;
  }

 private:
  QStringList& names_;
  QHash<QString, std::int32_t> index_;
};

// The row switch of the sheet: the first "Switch" column, or -1.
int switchcolumn(const Tgrid& g) {
  for (int c = firstdatacol; c < g.colcount(); ++c)
    if (g.cells(c, typerow) == typeSwitch) return c;
  return -1;
}

// Whether each grid row is switched on (index = grid row).
std::vector<char> rowsonof(const Tgrid& g) {
  const int sw = switchcolumn(g);
  std::vector<char> on(static_cast<std::size_t>(std::max(g.rowcount(), 0)), 1);
  if (sw >= 0)
    for (int r = firstdatarow; r < g.rowcount(); ++r) on[r] = g.checkboxstate(sw, r) ? 1 : 0;
  return on;
}

// The switched-on rows from top to bottom.
std::vector<int> onrows(const std::vector<char>& on, int top, int bottom) {
  std::vector<int> rows;
  for (int r = top; r <= bottom; ++r)
    if (on[r]) rows.push_back(r);
  return rows;
}

// Names, symbols and colours of the given rows; an empty colour cell or one
// that names no colour reads as black.
void readrowattributes(const Tgrid& g, const std::vector<int>& rows, QStringList& names,
                       QStringList& symbols, TarrayCol& colors) {
  colors.setlength(static_cast<std::ptrdiff_t>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    names.append(g.cells(namecol, r));
    symbols.append(TmainForm::validsymbol(g.cells(symbolcol, r)));
    TalphaColor color = claBlack;
    if (!texttoalphacolor(g.cells(colorcol, r), color)) color = claBlack;
    colors[static_cast<std::ptrdiff_t>(i) + 1] = color;
  }
}

TarrayI gridrowsof(const std::vector<int>& rows) {
  TarrayI map(static_cast<std::ptrdiff_t>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) map[static_cast<std::ptrdiff_t>(i) + 1] = rows[i];
  return map;
}

// The "All" group of a record without that group column: one label, every row 1.
void allgroup(QStringList& names, TarrayI& nums, std::int32_t& count, int numrows) {
  names = QStringList{QStringLiteral("All")};
  count = 1;
  nums.setlength(numrows + 1);
  for (int i = 1; i <= numrows; ++i) nums[i] = 1;
}

// Numbers the labels of group column c in the given rows into elements 1,
// 2, ... of nums (allocated by the caller); returns the number of labels.
std::int32_t numbergroup(const Tgrid& g, int c, const std::vector<int>& rows, QStringList& names,
                         TarrayI& nums) {
  Tlabeller labeller(names);
  for (std::size_t i = 0; i < rows.size(); ++i)
    nums[static_cast<std::ptrdiff_t>(i) + 1] = labeller.number(g.cells(c, rows[i]));
  return static_cast<std::int32_t>(names.size());
}

// The extreme rows of the selected non-empty cells of one column (0 when none).
struct Tspan {
  int first = 0, last = 0;
  bool exists() const { return first > 0; }
};

// The label number that a group column gives the cell of one grid row: rows
// holds the grid rows of the label numbers in increasing order. 0 when that
// row has no label (it lies outside the group column's rows).
std::int32_t labelofrow(const TarrayI& rows, const TarrayI& nums, int gridrow) {
  const std::int32_t position = rowposition(rows, gridrow);
  return position > 0 ? nums[position] : 0;
}

// The cells that decide getarray's record: non-empty cells of switched-on
// rows in the non-"Switch" columns of the selection rectangle. A column is
// counted when it holds one and, in the disjunct-columns mode, is picked;
// columns that are not picked widen the row and column ranges all the same.
struct Tbounds {
  int minrow = 2147483647, maxrow = -1, mincol = 2147483647;
  std::vector<int> counted;
};

Tbounds boundingcells(const Tgrid& g, const std::vector<char>& on) {
  const Tgridrect sel = g.selection();
  const bool disjunct = g.selectionmode() == Tselectionmode::disjunctcolumns;
  const int top = std::max(sel.top, firstdatarow), bottom = std::min(sel.bottom, g.rowcount() - 1);
  const int left = std::max(sel.left, firstdatacol), right = std::min(sel.right, g.colcount() - 1);
  Tbounds b;
  for (int c = left; c <= right; ++c) {
    if (g.cells(c, typerow) == typeSwitch) continue;
    bool any = false;
    for (int r = top; r <= bottom; ++r) {
      if (!on[r] || g.cellempty(c, r)) continue;
      b.minrow = std::min(b.minrow, r);
      b.maxrow = std::max(b.maxrow, r);
      b.mincol = std::min(b.mincol, c);
      any = true;
    }
    if (any && (!disjunct || g.columnpicked(c))) b.counted.push_back(c);
  }
  return b;
}

// Reads the data columns of the record rows into a->arr, taking the numbers
// of the range; false after the message on a refused cell (the first in
// column order). anynumber tells whether any cell held a number. Blocks of
// rows are read in parallel.
bool readmatrix(const Tgrid& g, const std::vector<int>& rows, const std::vector<int>& datacols,
                Tvaluerange range, Tmyarray& a, bool& anynumber) {
  const int numrows = static_cast<int>(rows.size()), numcolumns = static_cast<int>(datacols.size());
  a.numcolumns = numcolumns;
  a.arr.setlength(numrows + 1, numcolumns + 1);
  a.datacolnums.setlength(numcolumns + 1);
  for (int j = 1; j <= numcolumns; ++j) {
    const int c = datacols[j - 1];
    a.colnames.append(g.cells(c, namerow));
    a.datatypes.append(g.cells(c, typerow));
    a.datacolnums[j] = c;
  }
  const QChar separator = localedecimalseparator();
  const char asciiseparator = separator.unicode() < 0x80 ? static_cast<char>(separator.unicode()) : 0;
  // Per block: whether it saw a number, and its first refused cell (j, i).
  struct Tblock {
    bool number = false;
    int j = 0, i = 0;
  };
  constexpr int blockrows = 1024;
  std::vector<Tblock> blocks(static_cast<std::size_t>((numrows + blockrows - 1) / blockrows));
  parallelfor(
      0, static_cast<std::int64_t>(blocks.size()) - 1,
      [&](std::int64_t b) {
        Tblock& block = blocks[b];
        std::string scratch;
        QString normalised;
        const int first = static_cast<int>(b) * blockrows + 1, last = std::min(numrows, first + blockrows - 1);
        for (int j = 1; j <= numcolumns; ++j) {
          const int c = datacols[j - 1];
          for (int i = first; i <= last; ++i) {
            double value = missingvalue;
            Tcellkind kind;
            if (!readasciicell(g.cellutf8(c, rows[i - 1]), asciiseparator, scratch, value, kind))
              kind = readcell(g.cells(c, rows[i - 1]), separator, normalised, value);
            if (kind == Tcellkind::outofrange && range == Tvaluerange::any) kind = Tcellkind::number;
            if (refused(kind)) {
              if (block.j == 0) block = {block.number, j, i};
              continue;
            }
            block.number = block.number || kind == Tcellkind::number;
            a.arr[i][j] = kind == Tcellkind::number ? value : missingvalue;
          }
        }
      },
      static_cast<std::int64_t>(numrows) * numcolumns >= 100000);
  anynumber = false;
  const Tblock* first = nullptr;
  for (const Tblock& block : blocks) {
    anynumber = anynumber || block.number;
    if (block.j != 0 && (!first || block.j < first->j)) first = &block;
  }
  if (first) {
    const int c = datacols[first->j - 1], r = rows[first->i - 1];
    QString normalised;
    double value = 0;
    const Tcellkind kind = readcell(g.cells(c, r), separator, normalised, value);
    reportrefused(g, c, r, kind, value);
    return false;
  }
  return true;
}

// getarray taking the numbers of the range.
bool readarray(const TmainForm& form, TmyarrayP& arr, bool acceptempty, Tvaluerange range) {
  arr.reset();
  const Tgrid& g = *form.currentgrid();
  const std::vector<char> on = rowsonof(g);
  const Tbounds b = boundingcells(g, on);
  if (b.counted.empty()) {
    dialogs().showerror(QStringLiteral("No data selected"));
    return false;
  }

  auto a = std::make_unique<Tmyarray>();
  const std::vector<int> rows = onrows(on, b.minrow, b.maxrow);
  const int numrows = static_cast<int>(rows.size());
  a->numrows = numrows;
  a->firstrow = b.minrow;
  a->firstcol = b.mincol;
  a->gridrows = gridrowsof(rows);
  readrowattributes(g, rows, a->rownames, a->rowsymbols, a->rowcolors);

  std::vector<int> datacols, groupcols;
  for (int c : b.counted) {
    const QString type = g.cells(c, typerow);
    if (type == typeGroup)
      groupcols.push_back(c);
    else if (type != typeString)
      datacols.push_back(c);
  }
  bool anynumber = false;
  if (!readmatrix(g, rows, datacols, range, *a, anynumber)) return false;
  if (!anynumber && !acceptempty) {
    dialogs().showerror(QStringLiteral("No valid data in array"));
    return false;
  }

  if (groupcols.size() > 6) {
    dialogs().showerror(QStringLiteral("Maximum six group columns allowed"));
    return false;
  }
  for (int k = 1; k <= 6; ++k) a->group(k).nums.setlength(numrows + 1);
  for (std::size_t k = 0; k < groupcols.size(); ++k) {
    const Tgroupfields f = a->group(static_cast<int>(k) + 1);
    f.name = g.cells(groupcols[k], namerow);
    f.count = numbergroup(g, groupcols[k], rows, f.names, f.nums);
  }
  a->numgroups = static_cast<std::int32_t>(groupcols.size());
  if (a->numgroups < 1) allgroup(a->group1names, a->group1nums, a->numgroups1, numrows);
  if (a->numgroups < 2) allgroup(a->group2names, a->group2nums, a->numgroups2, numrows);
  arr = std::move(a);
  return true;
}

// The span of every column: its first and last selected non-empty cell, row
// switches not consulted (index = grid column).
std::vector<Tspan> columnspans(const Tgrid& g) {
  const Tgridrect sel = g.selection();
  const int top = std::max(sel.top, firstdatarow), bottom = std::min(sel.bottom, g.rowcount() - 1);
  std::vector<Tspan> spans(static_cast<std::size_t>(g.colcount()));
  for (int c = firstdatacol; c < g.colcount(); ++c)
    for (int r = top; r <= bottom; ++r)
      if (g.isselected(c, r) && !g.cellempty(c, r)) {
        if (!spans[c].exists()) spans[c].first = r;
        spans[c].last = r;
      }
  return spans;
}

// One column of getcolumns: the cells of the switched-on rows of its span,
// numbers (a refused cell read as missing when silent) and, for a "String"
// column, also its texts. A "String" column holds no numbers: its values are
// all missing and n, the count of its numbers, is 0, so that no reader meets
// a count of values that are not there. nullptr after the message when a
// column of numbers cannot be read or holds none.
TcolumnP readcolumn(const Tgrid& g, int c, const Tspan& span, const std::vector<char>& on, bool silent) {
  auto col = std::make_unique<Tcolumn>();
  col->name = g.cells(c, namerow);
  col->datatype = g.cells(c, typerow);
  col->colnum = c;
  col->firstrow = span.first;
  const std::vector<int> rows = onrows(on, span.first, span.last);
  col->nall = static_cast<std::int32_t>(rows.size());
  col->gridrows = gridrowsof(rows);
  col->vec.setlength(col->nall + 1);
  if (col->datatype == typeString) {
    for (int r : rows) col->strings.append(g.cells(c, r));
    for (int k = 1; k <= col->nall; ++k) col->vec[k] = missingvalue;
    return col;
  }
  const QChar separator = localedecimalseparator();
  QString normalised;
  for (int k = 1; k <= col->nall; ++k) {
    double value = missingvalue;
    const Tcellkind kind = readcell(g.cells(c, rows[k - 1]), separator, normalised, value);
    if (refused(kind) && !silent) {
      reportrefused(g, c, rows[k - 1], kind, value);
      return nullptr;
    }
    if (kind == Tcellkind::number) ++col->n;
    col->vec[k] = kind == Tcellkind::number ? value : missingvalue;
  }
  if (col->n == 0) {
    dialogs().showerror(QStringLiteral("No valid data in column ") + col->name);
    return nullptr;
  }
  return col;
}

// The group columns of getcolumns. Each runs from its own first selected
// non-empty row to a running end row: the last such row of any column seen
// so far (starting from the last grid column's), never beyond botrow. False
// after the message on a third group column.
bool readgroupcolumns(const Tgrid& g, const std::vector<Tspan>& spans, const std::vector<char>& on, int botrow,
                      Tcolumns& cols) {
  QStringList* names[2] = {&cols.group1names, &cols.group2names};
  TarrayI* nums[2] = {&cols.group1nums, &cols.group2nums};
  std::int32_t* counts[2] = {&cols.numgroups1, &cols.numgroups2};
  TarrayI* rows[2] = {&cols.group1rows, &cols.group2rows};
  int endrow = std::min(spans.back().last, botrow);
  for (int c = firstdatacol; c < g.colcount(); ++c) {
    if (spans[c].exists()) endrow = std::min(std::max(endrow, spans[c].last), botrow);
    if (!spans[c].exists() || g.cells(c, typerow) != typeGroup) continue;
    const int k = cols.numgroups;
    if (k == 2) {
      dialogs().showerror(QStringLiteral("Maximum two group columns allowed"));
      return false;
    }
    const std::vector<int> labelrows = onrows(on, spans[c].first, endrow);
    nums[k]->setlength(cols.numrows + 1);
    *counts[k] = numbergroup(g, c, labelrows, *names[k], *nums[k]);
    *rows[k] = gridrowsof(labelrows);
    ++cols.numgroups;
  }
  return true;
}

// The columns a reader hands out: columns of numbers only (every type but
// "Group", "Switch" and "String", as in getarray), or those and the "String"
// columns with their texts.
enum class Tcolumnkinds { numbers, numbersandtexts };

// getcolumns taking the kinds of columns given. A selection that leaves no
// column of those kinds (a lone "Group" column, a "String" column read for
// numbers) is refused with the message of an empty selection.
bool readcolumns(const TmainForm& form, TcolumnsP& columns, Tcolumnkinds kinds, bool silent) {
  columns.reset();
  const int sheet = form.currentsheet();
  const Tgrid& g = *form.sheetgrid(sheet);
  int toprow = 0, botrow = 0, leftcol = 0, rightcol = 0;
  const auto nocolumns = [] {
    dialogs().showerror(QStringLiteral("No data columns selected"));
    return false;
  };
  if (form.boundselected(sheet, toprow, botrow, leftcol, rightcol) == 0) return nocolumns();
  const std::vector<char> on = rowsonof(g);
  auto cols = std::make_unique<Tcolumns>();
  const std::vector<int> rows = onrows(on, toprow, botrow);
  const int numrows = static_cast<int>(rows.size());
  cols->numrows = numrows;
  cols->firstrow = toprow;
  cols->firstcol = leftcol;
  cols->gridrows = gridrowsof(rows);
  readrowattributes(g, rows, cols->rownames, cols->rowsymbols, cols->rowcolors);

  const std::vector<Tspan> spans = columnspans(g);
  for (int c = firstdatacol; c < g.colcount(); ++c) {
    const QString type = g.cells(c, typerow);
    if (!spans[c].exists() || type == typeGroup || type == typeSwitch) continue;
    if (type == typeString && kinds == Tcolumnkinds::numbers) continue;
    TcolumnP col = readcolumn(g, c, spans[c], on, silent);
    if (!col) return false;
    cols->columnlist.push_back(std::move(col));
  }
  cols->numcolumns = static_cast<std::int32_t>(cols->columnlist.size());
  if (cols->numcolumns == 0 && kinds == Tcolumnkinds::numbers) return nocolumns();

  if (!readgroupcolumns(g, spans, on, botrow, *cols)) return false;
  if (cols->numgroups < 1) {
    allgroup(cols->group1names, cols->group1nums, cols->numgroups1, numrows);
    cols->group1rows = cols->gridrows;
  }
  if (cols->numgroups < 2) {
    allgroup(cols->group2names, cols->group2nums, cols->numgroups2, numrows);
    cols->group2rows = cols->gridrows;
  }
  columns = std::move(cols);
  return true;
}

}  // namespace

bool TmainForm::getarray(TmyarrayP& arr, bool acceptempty) {
  endcellediting();
  return readarray(*this, arr, acceptempty, Tvaluerange::usable);
}

bool getarrayasis(const TmainForm& form, TmyarrayP& arr, bool acceptempty) {
  return readarray(form, arr, acceptempty, Tvaluerange::any);
}

bool TmainForm::getcolumns(TcolumnsP& columns) {
  endcellediting();
  return readcolumns(*this, columns, Tcolumnkinds::numbers, getcolumns_silent);
}

bool TmainForm::getcolumnsandtexts(TcolumnsP& columns) {
  endcellediting();
  return readcolumns(*this, columns, Tcolumnkinds::numbersandtexts, true);
}

// Each value of the source column is paired with the labels of its own grid
// row in the two group columns; rows with a missing label or without a label
// belong to no pair and are dropped. Every pair gets a column, even an empty one.
void TmainForm::getgroups_ascolumns(const TcolumnsP& srcols, TcolumnsP& destcols) {
  const Tcolumns& src = *srcols;
  auto dest = std::make_unique<Tcolumns>();
  dest->firstrow = src.firstrow;
  dest->firstcol = src.firstcol;
  dest->numrows = src.numrows;
  dest->rowcolors.setlength(src.numrows + 1);
  if (src.columnlist.empty()) {
    destcols = std::move(dest);
    return;
  }
  const int pairs1 = src.numgroups1, pairs2 = src.numgroups2;
  dest->numcolumns = pairs1 * pairs2;
  const Tcolumn& p = *src.columnlist.front();
  if (dest->numcolumns == 1) {
    dest->rownames = src.rownames.mid(0, p.nall);
    dest->rowsymbols = src.rowsymbols.mid(0, p.nall);
  }

  // The values of each pair, in the order of the source column (a "String"
  // column's are all missing).
  std::vector<std::vector<int>> members(static_cast<std::size_t>(std::max(dest->numcolumns, 0)));
  for (int k = 1; k <= p.nall; ++k) {
    const std::int32_t i = labelofrow(src.group1rows, src.group1nums, p.gridrows[k]);
    const std::int32_t j = labelofrow(src.group2rows, src.group2nums, p.gridrows[k]);
    if (i >= 1 && i <= pairs1 && j >= 1 && j <= pairs2)
      members[static_cast<std::size_t>((i - 1) * pairs2 + (j - 1))].push_back(k);
  }
  for (int i = 1; i <= pairs1; ++i)
    for (int j = 1; j <= pairs2; ++j) {
      const std::vector<int>& ks = members[static_cast<std::size_t>((i - 1) * pairs2 + (j - 1))];
      auto col = std::make_unique<Tcolumn>();
      col->name = dest->numcolumns == 1 ? p.name : src.group1names.value(i - 1);
      col->name2 = src.group2names.value(j - 1);
      col->datatype = QStringLiteral("-");
      col->groupnum1 = i;
      col->groupnum2 = j;
      col->colnum = i;
      col->firstrow = dest->firstrow;
      col->nall = static_cast<std::int32_t>(ks.size());
      col->vec.setlength(col->nall + 1);
      col->gridrows.setlength(col->nall + 1);
      for (int m = 1; m <= col->nall; ++m) {
        const int k = ks[static_cast<std::size_t>(m - 1)];
        col->vec[m] = p.vec[k];
        col->gridrows[m] = p.gridrows[k];
        if (col->vec[m] != missingvalue) ++col->n;
      }
      dest->columnlist.push_back(std::move(col));
    }
  destcols = std::move(dest);
}

}  // namespace vemra
