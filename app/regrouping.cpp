// The "Rearrange" commands that rebuild the current sheet into another
// layout: groups of columns or rows become multivariate rows, rows are split
// by their group into side-by-side blocks, two label columns are
// cross-tabulated, and a value column is spread over two label columns. Each
// records the rebuilt sheet as an undo state and marks the document changed.

#include <QHash>

#include <functional>

#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>

#include "mainUnit.h"
#include "selectionasis.h"

namespace vemra {

namespace {
// The texts of the data area (rows 3..maxrow, columns 4..maxcol), row by row.
std::vector<QStringList> dataarea(const Tgrid* g, int maxrow, int maxcol) {
  std::vector<QStringList> area;
  for (int r = firstdatarow; r <= maxrow; ++r) {
    QStringList row;
    for (int c = firstdatacol; c <= maxcol; ++c) row.append(g->cells(c, r));
    area.push_back(std::move(row));
  }
  return area;
}

void cleardataarea(Tgrid* g) {
  g->clearcells(firstdatacol, firstdatarow, g->colcount() - 1, g->rowcount() - 1);
}

// Adds columns up to the count; each new one is named by its grid column number.
void widen(Tgrid* g, int cols) {
  const int old = g->colcount();
  if (cols <= old) return;
  g->setcolcount(cols);
  for (int c = old; c < cols; ++c) setnewcolumn(g, c, QString::number(c));
}

// Adds rows up to the count; each new one is named by its grid row number.
void lengthen(Tgrid* g, int rows) {
  const int old = g->rowcount();
  if (rows <= old) return;
  g->setrowcount(rows);
  for (int r = old; r < rows; ++r) setdefaultrow(g, r, QString::number(r));
}

// The group size typed into an input box: at least 1, or 0 when the box was
// cancelled or holds no such integer.
int askgroupsize(const QString& caption, const QString& prompt) {
  QString text;
  if (!dialogs().inputquery(caption, prompt, text)) return 0;
  bool ok = false;
  const int size = text.trimmed().toInt(&ok);
  return ok && size >= 1 ? size : 0;
}

// Distinct texts in order of first appearance, compared exactly (an empty
// cell is a label too); number returns a text's label number, from 1.
class Tlabels {
 public:
  int number(const QString& text) {
    const auto found = index_.constFind(text);
    if (found != index_.cend()) return *found;
    names.append(text);
    index_.insert(text, static_cast<int>(names.size()));
    return static_cast<int>(names.size());
  }
  int count() const { return static_cast<int>(names.size()); }
  QStringList names;

 private:
  QHash<QString, int> index_;
};

// One row of the sheet as a pair of labels: the texts of the first and second
// data column numbered, and the text of the third.
struct Tobservation {
  int row = 0, col = 0;
  QString value;
};

struct Tlabelledrows {
  Tlabels rows, cols;
  std::vector<Tobservation> observations;
};

Tlabelledrows labelledrows(const Tgrid* g, int maxrow) {
  Tlabelledrows t;
  for (int r = firstdatarow; r <= maxrow; ++r) {
    const int i = t.rows.number(g->cells(firstdatacol, r));
    const int j = t.cols.number(g->cells(firstdatacol + 1, r));
    t.observations.push_back({i, j, g->cells(firstdatacol + 2, r)});
  }
  return t;
}

// Makes the sheet exactly as large as an R x C table with these row and
// column labels: columns of type "-", rows of black dots.
void tablesheet(Tgrid* g, const Tlabelledrows& t) {
  g->setrowcount(t.rows.count() + firstdatarow);
  g->setcolcount(t.cols.count() + firstdatacol);
  for (int j = 1; j <= t.cols.count(); ++j) setnewcolumn(g, namecol + j, t.cols.names[j - 1]);
  for (int i = 1; i <= t.rows.count(); ++i) setdefaultrow(g, namerow + i, t.rows.names[i - 1]);
}

// The frame of the two "multivar" commands, on groups of adjacent columns or
// of consecutive rows. Result row q is made of blocks laid side by side:
// by columns, block i is group q of source row i (g values); by rows, block i
// is source row i of group q (all c values). The sheet grows to hold them.
void groupedtomultivar(TmainForm& form, bool bycolumns) {
  const int sheet = form.currentsheet();
  Tgrid* grid = form.sheetgrid(sheet);
  int maxrow = 0, maxcol = 0;
  form.boundgrid(sheet, maxrow, maxcol);
  if (maxrow < firstdatarow || maxcol < firstdatacol) return;
  const int size = bycolumns ? askgroupsize(QStringLiteral("Enter number of columns per group"),
                                            QStringLiteral("Cols/group:"))
                             : askgroupsize(QStringLiteral("Enter number of rows per group"),
                                            QStringLiteral("Rows/group:"));
  if (size < 1) return;
  const std::vector<QStringList> area = dataarea(grid, maxrow, maxcol);
  const int m = maxrow - namerow, c = maxcol - namecol;
  const int groups = bycolumns ? c / size : m / size;
  const int blocks = bycolumns ? m : size, width = bycolumns ? size : c;
  Tsheetwriter w(form, sheet, false);
  widen(grid, blocks * width + firstdatacol);
  if (bycolumns) lengthen(grid, groups + firstdatarow);
  cleardataarea(grid);
  for (int q = 1; q <= groups; ++q)
    for (int i = 1; i <= blocks; ++i)
      for (int j = 1; j <= width; ++j) {
        const QString& text = bycolumns ? area[i - 1][(q - 1) * size + j - 1] : area[(q - 1) * size + i - 1][j - 1];
        grid->setcell(namecol + (i - 1) * width + j, namerow + q, text);
      }
  form.followtypes(sheet);
  w.markchanged();
  w.commit();
}

// The frame of the two label commands: the sheet becomes the table of the
// labels of the first two data columns, and fill writes its cells.
void labeltable(TmainForm& form, const std::function<void(Tgrid*, const Tlabelledrows&)>& fill) {
  const int sheet = form.currentsheet();
  Tgrid* grid = form.sheetgrid(sheet);
  int maxrow = 0, maxcol = 0;
  form.boundgrid(sheet, maxrow, maxcol);
  const Tlabelledrows t = labelledrows(grid, maxrow);
  Tsheetwriter w(form, sheet, false);
  tablesheet(grid, t);
  fill(grid, t);
  form.followtypes(sheet);
  w.markchanged();
  w.commit();
}
}  // namespace

// Groups of g adjacent columns become rows: row q holds group q of every
// source row, the source rows one after the other. Columns left over after
// the last whole group are dropped.
void TmainForm::MenuItemGroupcolMultiClick() {
  groupedtomultivar(*this, true);
}

// Groups of h consecutive rows become one row: the h rows of a group side by
// side. Rows left over after the last whole group are dropped.
void TmainForm::MenuItemGrouprowMultivarClick() {
  groupedtomultivar(*this, false);
}

// The selected rows split by the labels of their first group column: group g
// gets its own block of columns, one per selected data column, and its rows
// are stacked from the first data row down in their order. Rows without a
// label ("?") are left out. The whole data area is replaced.
void TmainForm::MenuItemStackGroupsClick() {
  TmyarrayP a;
  if (!getarrayasis(*this, a, false)) return;
  const int sheet = currentsheet();
  Tsheetwriter w(*this, sheet, false);
  Tgrid* grid = w.grid();
  const int groups = a->numgroups1, p = a->numcolumns;
  widen(grid, groups * p + firstdatacol);
  for (int c = firstdatacol; c < grid->colcount(); ++c) {
    grid->setcell(c, typerow, QStringLiteral("-"));
    grid->setheaderpicture(c, QImage());
  }
  for (int g = 1; g <= groups; ++g)
    for (int j = 1; j <= p; ++j) grid->setcell(namecol + (g - 1) * p + j, namerow, a->colnames[j - 1]);
  cleardataarea(grid);
  std::vector<int> stacked(static_cast<std::size_t>(groups) + 1, 0);
  for (int i = 1; i <= a->numrows; ++i) {
    const std::int32_t g = a->group1nums[i];
    if (g < 1 || g > groups) continue;  // the missing group
    const int t = ++stacked[static_cast<std::size_t>(g)];
    for (int j = 1; j <= p; ++j) {
      const double v = a->arr[i][j];
      grid->setcell(namecol + (g - 1) * p + j, namerow + t, v == missingvalue ? QStringLiteral("?") : floattostr(v));
    }
  }
  followtypes(sheet);
  w.markchanged();
  w.commit();
}

// Counts of the pairs of labels in the first two data columns: a row per
// label of the first, a column per label of the second.
void TmainForm::MenuItemValuePairsClick() {
  labeltable(*this, [](Tgrid* grid, const Tlabelledrows& t) {
    const int C = t.cols.count();
    std::vector<int> counts(static_cast<std::size_t>(t.rows.count() * C), 0);
    for (const Tobservation& o : t.observations) ++counts[static_cast<std::size_t>((o.row - 1) * C + o.col - 1)];
    for (int i = 1; i <= t.rows.count(); ++i)
      for (int j = 1; j <= C; ++j)
        grid->setcell(namecol + j, namerow + i, QString::number(counts[static_cast<std::size_t>((i - 1) * C + j - 1)]));
  });
}

// The third data column spread over the labels of the first two: the value
// of each pair in its cell, "?" where a pair never occurs, the last
// observation where it occurs more than once.
void TmainForm::MenuItemNomtoContingClick() {
  labeltable(*this, [](Tgrid* grid, const Tlabelledrows& t) {
    for (int i = 1; i <= t.rows.count(); ++i)
      for (int j = 1; j <= t.cols.count(); ++j) grid->setcell(namecol + j, namerow + i, QStringLiteral("?"));
    for (const Tobservation& o : t.observations) grid->setcell(namecol + o.col, namerow + o.row, o.value);
  });
}

}  // namespace vemra
