/*
 * Builds small data sheets with awkward contents as texts in memory, and writes a given one into
 * the program's first sheet. The generators mostly start from a formula-filled example sheet and
 * change a column, the scale or the names; makesheets gathers their results in a list. The
 * accessors build their data on the first call and hand out the same const object afterwards, so
 * scaledsheet and shaped return copies. putsheet is the step that touches mainForm, which must
 * exist by then.
 */
#include "awkwardsheets.h"

#include <cmath>
#include <limits>

#include <app/mainUnit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

namespace vemra::test {

namespace {

constexpr int examplerows = 20;

// The example sheet's value in data row r of numeric column c (both from 0),
// as fillexamplesheet writes it.
double examplevalue(int r, int c) {
  // The formula runs on grid coordinates, not on r and c. With data from column 4 and row 3 on, r
  // = 0 and c = 0 give (21 + 52) % 17 + 2 = 7. As 7 and 17 share no factor, 17 rows running differ
  // within a column and row 17 repeats row 0; the half of col keeps every value above zero.
  const int row = firstdatarow + r, col = firstdatacol + c;
  return ((row * 7 + col * 13) % 17) + 0.5 * col;
}

// Numeric column c of the example sheet over `rows` rows, each value times
// `scale`, written with the general format (so 1E-300 stays readable).
Tsheetcolumn numericcolumn(int c, int rows, double scale = 1) {
  Tsheetcolumn column{QString(QChar(u'A' + c)), QStringLiteral("-"), {}};
  for (int r = 0; r < rows; ++r) column.cells.append(generalfloattext(examplevalue(r, c) * scale, cellprecision, 0, u'.'));
  return column;
}

Tsheetcolumn groupcolumn(int rows, const QString& first = QStringLiteral("a"),
                         const QString& second = QStringLiteral("b")) {
  Tsheetcolumn column{QStringLiteral("Group"), QStringLiteral("Group"), {}};
  for (int r = 0; r < rows; ++r) column.cells.append(r % 2 ? second : first);
  return column;
}

// The example sheet's four numeric columns over `rows` rows, and its group
// column.
std::vector<Tsheetcolumn> examplecolumns(int rows, double scale = 1) {
  std::vector<Tsheetcolumn> columns;
  for (int c = 0; c < 4; ++c) columns.push_back(numericcolumn(c, rows, scale));
  columns.push_back(groupcolumn(rows));
  return columns;
}

QStringList repeated(const QString& cell, int rows) {
  QStringList cells;
  for (int r = 0; r < rows; ++r) cells.append(cell);
  return cells;
}

// The labels one after another, again and again, over `rows` cells.
QStringList cycled(const QStringList& labels, int rows) {
  QStringList cells;
  for (int r = 0; r < rows; ++r) cells.append(labels[r % labels.size()]);
  return cells;
}

// Swaps the cells only; the column keeps its name and type. c must be an index from 0 to 4, and
// cells should number examplerows to line up with the other columns.
Tawkwardsheet withcolumn(const QString& name, int c, const QStringList& cells) {
  Tawkwardsheet sheet{name, {}, examplecolumns(examplerows)};
  sheet.columns[c].cells = cells;
  return sheet;
}

// The second row lies 0.4 below the first in every column (15.3 and 14.9, 14.3 and 13.9, 12.6 and
// 12.2), so rows and columns explain all of it. Decimals such as 15.3 have no exact binary form,
// so a computed residual may come out as a tiny rounding error instead of 0.
Tawkwardsheet additivetable() {
  const char* rows[2][3] = {{"15.3", "14.3", "12.6"}, {"14.9", "13.9", "12.2"}};
  Tawkwardsheet sheet{QStringLiteral("exactly additive table"), {}, {}};
  for (int c = 0; c < 3; ++c)
    sheet.columns.push_back({QString(QChar(u'A' + c)), QStringLiteral("-"),
                             {QString::fromLatin1(rows[0][c]), QString::fromLatin1(rows[1][c])}});
  return sheet;
}

Tawkwardsheet negativecounts() {
  Tawkwardsheet sheet{QStringLiteral("negative counts"), {}, {}};
  for (int c = 0; c < 4; ++c) {
    Tsheetcolumn column{QString(QChar(u'A' + c)), QStringLiteral("-"), {}};
    // Cells with (r + c) % 7 == 3 turn negative: rows 3, 10 and 17 of the first column hold -1,
    // rows 0, 7 and 14 of the fourth hold -4. The others are whole numbers from 0 to 10, such as 5
    // in row 1 of the first column.
    for (int r = 0; r < examplerows; ++r)
      column.cells.append(QString::number((r + c) % 7 == 3 ? -(c + 1) : (r * 5 + c * 3) % 11));
    sheet.columns.push_back(column);
  }
  sheet.columns.push_back(groupcolumn(examplerows));
  return sheet;
}

Tawkwardsheet onevaluecolumn() {
  QStringList cells = repeated(QStringLiteral("?"), examplerows);
  // Row 7 is odd and so belongs to group b: in this column group a has no value at all.
  cells[7] = QStringLiteral("4.5");
  return withcolumn(QStringLiteral("a column with one value"), 0, cells);
}

Tawkwardsheet foreignnames() {
  Tawkwardsheet sheet{QStringLiteral("names with blanks and accents"), {}, examplecolumns(examplerows)};
  const char* names[] = {"Café µm", "Länge (mm)", "Größe ø", "Ærø Å"};
  for (int c = 0; c < 4; ++c) sheet.columns[c].name = QString::fromUtf8(names[c]);
  sheet.columns[4] = groupcolumn(examplerows, QStringLiteral("Fläche Süd"), QStringLiteral("Forêt Nord"));
  sheet.columns[4].name = QStringLiteral("Gebiet é");
  for (int r = 0; r < examplerows; ++r) sheet.rownames.append(QStringLiteral("Probe ü %1").arg(r + 1));
  return sheet;
}

// The example sheet with one cell of every row missing, in the first or the
// second column by turns of two rows (so that neither follows the groups,
// which alternate row by row): no row is complete, whether every column is
// selected or the first two.
Tawkwardsheet nocompleterow() {
  Tawkwardsheet sheet{QStringLiteral("no complete row"), {}, examplecolumns(examplerows)};
  // r / 2 % 2 gives 0, 0, 1, 1, 0, 0 and so on, so the first two columns lose ten cells each, five
  // from either group.
  for (int r = 0; r < examplerows; ++r) sheet.columns[r / 2 % 2].cells[r] = QStringLiteral("?");
  return sheet;
}

// Columns of the example sheet scaled to 1E-300 and to 1E140 beside two
// columns of ordinary size.
Tawkwardsheet mixedmagnitudes() {
  Tawkwardsheet sheet{QStringLiteral("values from 1E-300 to 1E140"), {}, examplecolumns(examplerows)};
  // Squares of these values underflow to 0, while squares in the 1E140 column reach about 1E282
  // and still fit a double; a product of three of those would overflow.
  sheet.columns[0] = numericcolumn(0, examplerows, 1e-300);
  sheet.columns[1] = numericcolumn(1, examplerows, 1e140);
  return sheet;
}

std::vector<Tawkwardsheet> makesheets() {
  return {
      {QStringLiteral("one row"), {}, examplecolumns(1)},
      {QStringLiteral("two rows"), {}, examplecolumns(2)},
      withcolumn(QStringLiteral("a constant column"), 0, repeated(QStringLiteral("7.5"), examplerows)),
      withcolumn(QStringLiteral("a column of zeros"), 0, repeated(QStringLiteral("0"), examplerows)),
      {QStringLiteral("a table of zeros"), {}, examplecolumns(examplerows, 0)},
      additivetable(),
      {QStringLiteral("values near 1E-300"), {}, examplecolumns(examplerows, 1e-300)},
      {QStringLiteral("values near 1E140"), {}, examplecolumns(examplerows, 1e140)},
      mixedmagnitudes(),
      negativecounts(),
      onevaluecolumn(),
      nocompleterow(),
      foreignnames(),
  };
}

}  // namespace

const std::vector<Tawkwardsheet>& awkwardsheets() {
  static const std::vector<Tawkwardsheet> sheets = makesheets();
  return sheets;
}

const Tawkwardsheet& largesheet() {
  static const Tawkwardsheet sheet = [] {
    constexpr int rows = 3000;
    Tawkwardsheet large{QStringLiteral("3000 rows"), {}, examplecolumns(rows)};
    // Columns ten units apart, so that tests of samples and groups reach
    // overwhelming evidence.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < rows; ++r)
        large.columns[c].cells[r] = generalfloattext(examplevalue(r, c) + 10.0 * c, cellprecision, 0, u'.');
    return large;
  }();
  return sheet;
}

const Tawkwardsheet& examplesheet() {
  static const Tawkwardsheet sheet{QStringLiteral("example"), {}, examplecolumns(examplerows)};
  return sheet;
}

const Tawkwardsheet& measurementsheet() {
  static const Tawkwardsheet sheet{
      QStringLiteral("specimen measurements"),
      {},
      {
          {"Length", "-", {"60.42", "52.59", "64.52", "50.97", "55.26", "68.48", "67.67", "47.32", "66.21", "61.01",
                           "48.93", "76.57", "50.59", "60.88", "86.39", "66.7", "53.4", "72.96", "53.6", "61.58",
                           "71.52", "70.23", "51.58", "77.31", "60.58", "53.58", "67.24", "56.76", "51.42", "69.35"}},
          {"Width", "-", {"24.546", "22.725", "26.552", "20.149", "23.622", "28.931", "28.781", "20.286", "26.092",
                          "24.565", "22.446", "29.049", "20.442", "27.903", "35.005", "26.093", "23.426", "32.534",
                          "22.816", "30.383", "28.039", "29.733", "23.543", "29.57", "24.939", "23.662", "26.219",
                          "22.52", "24.945", "28.241"}},
          {"Height", "-", {"13.665", "12.607", "15.09", "11.433", "13.207", "16.135", "17.696", "11.137", "12.256",
                           "13.506", "11.807", "14.473", "11.239", "16.351", "18.586", "15.149", "13.053", "16.796",
                           "13.125", "17.139", "13.825", "17.245", "14.489", "15.494", "12.163", "13.885", "14.129",
                           "12.428", "12.598", "16.647"}},
          {"Thickness", "-", {"2.01", "1.877", "2.39", "3.236", "2.347", "3.783", "2.024", "1.981", "2.43", "2.545",
                              "3.213", "2.684", "2.686", "3.391", "3.42", "2.271", "2.439", "3.666", "2.288", "3.403",
                              "3.079", "2.994", "2.122", "2.383", "2.292", "2.29", "2.893", "2.962", "3.625", "3.863"}},
          {"Mass", "-", {"43.53", "31.24", "50.23", "25.11", "36.9", "64.94", "77.44", "20.31", "43.94", "46.5",
                         "25.17", "68.11", "26.12", "53.16", "113.42", "57.04", "32.17", "90.97", "36.62", "77.11",
                         "52.32", "83.12", "37.51", "81.41", "41.45", "41.74", "55.24", "35.7", "30.97", "68.74"}},
          {"Site", "Group", cycled({"north", "south", "east"}, 30)},
      }};
  return sheet;
}

// The sheet needs at least one column and one cell, or the selection set here would end before it
// starts. Types are written as plain cells, so followtypes comes last, once they are in place.
void putsheet(const Tawkwardsheet& sheet) {
  mainForm->setcurrentsheet(1);
  mainForm->initializeGrid(1);
  Tgrid* g = mainForm->mainGrid;
  g->beginupdate();
  int rows = 0;
  // Columns may differ in length: the longest sets the height, and rows a shorter one lacks are
  // left as initializeGrid made them.
  for (const Tsheetcolumn& column : sheet.columns) rows = std::max(rows, int(column.cells.size()));
  g->setrowcount(std::max(g->rowcount(), firstdatarow + std::max(rows, int(sheet.rownames.size()))));
  g->setcolcount(std::max(g->colcount(), firstdatacol + int(sheet.columns.size())));
  for (int c = 0; c < int(sheet.columns.size()); ++c) {
    const Tsheetcolumn& column = sheet.columns[c];
    g->setcell(firstdatacol + c, namerow, column.name);
    g->setcell(firstdatacol + c, typerow, column.type);
    for (int r = 0; r < column.cells.size(); ++r) g->setcell(firstdatacol + c, firstdatarow + r, column.cells[r]);
  }
  for (int r = 0; r < sheet.rownames.size(); ++r) g->setcell(namecol, firstdatarow + r, sheet.rownames[r]);
  g->setselectionmode(Tselectionmode::cellrange);
  // Both corners belong to the selection, hence the - 1: five columns of one row select (4, 3) to
  // (8, 3).
  g->setselection({firstdatacol, firstdatarow, firstdatacol + int(sheet.columns.size()) - 1, firstdatarow + rows - 1});
  g->endupdate();
  mainForm->followtypes(1);
}

// Group columns are not skipped: their labels stay as they are because texttofloat refuses them,
// so labels that read as numbers would be scaled too.
Tawkwardsheet scaledsheet(const Tawkwardsheet& sheet, double factor, const QString& name) {
  Tawkwardsheet scaled = sheet;
  scaled.name = name;
  for (Tsheetcolumn& column : scaled.columns)
    for (QString& cell : column.cells)
      if (double value; texttofloat(cell, u'.', value)) cell = exactfloattext(value * factor, 0, u'.');
  return scaled;
}

Tawkwardsheet shaped(const Tawkwardsheet& sheet, Tselectionshape shape) {
  if (shape == Tselectionshape::allcolumns) return sheet;
  const int numeric = shape == Tselectionshape::onecolumn ? 1 : 2;
  Tawkwardsheet cut{sheet.name, sheet.rownames, {}};
  int taken = 0;
  for (const Tsheetcolumn& column : sheet.columns) {
    const bool group = column.type == QLatin1String("Group");
    // taken counts only columns that are not groups, since the other branch never reaches the
    // increment. From the example sheet onecolumn keeps A, and twocolumns keeps A, B and Group.
    if (group ? numeric == 2 : taken++ < numeric) cut.columns.push_back(column);
  }
  return cut;
}

QString shapename(Tselectionshape shape) {
  switch (shape) {
    case Tselectionshape::allcolumns: return QStringLiteral("all columns");
    case Tselectionshape::onecolumn: return QStringLiteral("one column");
    case Tselectionshape::twocolumns: return QStringLiteral("two columns");
  }
  return QString();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Tselectionshape.
void PrintTo(Tselectionshape shape, std::ostream* out) { *out << shapename(shape).toStdString(); }

Tdatascale datascale(const Tawkwardsheet& sheet) {
  // The smallest starts at infinity so that any finite number replaces it. Cells of 0, -4 and 10
  // give 4 and 10, as the sign is dropped and zero passed over.
  Tdatascale scale{std::numeric_limits<double>::infinity(), 0};
  for (const Tsheetcolumn& column : sheet.columns)
    for (const QString& cell : column.cells) {
      double value;
      if (texttofloat(cell, u'.', value) && value != 0) {
        scale.smallest = std::min(scale.smallest, std::fabs(value));
        scale.largest = std::max(scale.largest, std::fabs(value));
      }
    }
  // Still infinite means no number other than zero was found, as in a sheet of zeros; the caller
  // then gets a default Tdatascale rather than infinity.
  return std::isfinite(scale.smallest) ? scale : Tdatascale{};
}

}  // namespace vemra::test
