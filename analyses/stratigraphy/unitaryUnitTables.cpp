// The result tables of the unitary associations window and the UA table
// picture, filled from the window's last completed result.

#include "unitaryUnit.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <kit/document.h>
#include <platform/textfile.h>
#include <platform/cp1252.h>
#include <platform/dialogs.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "uacontdetailUnit.h"
#include "unitaryexport.h"
#include "unitaryresults.h"
#include "unitarytaxontables.h"

namespace vemra {

namespace {

// Sizes a result table to rows (at least the heading row) and empties it below
// the headings.
void unitaryresize(Tgrid& g, int rows, int cols) {
  // A table without data keeps one row and one column, since the counts passed in can be 0.
  g.setrowcount(std::max(rows, 1));
  g.setcolcount(std::max(cols, 1));
  // Only the rows below the fixed ones are emptied. The fill methods rely on this: a cell they
  // skip is blank, not left over from an earlier result.
  g.clearcells(0, g.fixedrows(), g.colcount() - 1, g.rowcount() - 1);
}

// Clique numbers and labels, one row each from row 0 (at least one row).
void unitarycliquerows(Tgrid& g, const std::vector<std::int32_t>& cliques, const Tlevellist& BGE) {
  g.beginupdate();
  unitaryresize(g, static_cast<int>(cliques.size()), 2);
  for (std::size_t r = 0; r < cliques.size(); ++r) {
    g.setcell(0, static_cast<int>(r), QString::number(cliques[r]));
    // Clique numbers count from 1, while BGE counts from 0.
    g.setcell(1, static_cast<int>(r), BGE[static_cast<std::size_t>(cliques[r]) - 1].levelabel);
  }
  g.endupdate();
}

// A table of UAs top-down by sections: the UA numbers in column 0 (of the
// given width) and each section's list position as its heading.
void unitaryuasections(Tgrid& g, int numuas, const std::vector<std::int32_t>& seclist, int width) {
  const auto sections = static_cast<int>(seclist.size());
  unitaryresize(g, numuas + 1, sections + 1);
  g.setcolwidth(0, width);
  for (int s = 1; s <= sections; ++s) g.setcell(s, 0, QString::number(seclist[static_cast<std::size_t>(s) - 1]));
  // The highest UA stands in the first row below the heading. With 5 UAs, UA 5 goes to row 1 and
  // UA 1 to row 5. The methods that fill the cells use the same formula and must change together
  // with this one.
  for (int u = 1; u <= numuas; ++u) g.setcell(0, numuas - u + 1, QString::number(u));
}

}  // namespace

QString TunitaryForm::finddict(const QString& code) const {
  return document().dictionaryentry(code);
}

// Both result and computed must be set before this call. Several of the methods read result
// without a test, while drawUAtable, maxcliqfillgrid and filldistributiongrid return without
// filling anything when computed is false.
void TunitaryForm::fillresulttables() {
  drawUAtable();
  fillcorrtable();
  maxcliqfillgrid();
  uareprofillgrid();
  longestfillgrid();
  fillcherrygrid();
  fillunmergedgrid();
  fillcontrasgrid();
  fillstatsgrid();
  fillrealarcsgrid();
  cooccurfillgrid();
  fillvirtualedges();
  filltaxfreqgrid();
  filldiachrongrid();
  setupdistribution();
}

void TunitaryForm::drawUAtable() {
  if (!computed) return;
  const std::int32_t n = result->numspecies;
  const auto numuas = static_cast<std::int32_t>(result->BGI.size());
  // A copy is sorted and shown, so the result keeps its order of taxa and switching "Sort taxa"
  // off brings that order back. The cell drawing and the SVG picture read uaarray and uaheadings,
  // so they follow the table as last drawn.
  uaarray = result->uar2;
  uaheadings.clear();
  for (std::int32_t t = 0; t < n; ++t)
    uaheadings << (dictCheck->isChecked() ? finddict(arr->colnames[t]) : arr->colnames[t]);
  // Codes and headings are passed together because column t of the array must keep its name at t -
  // 1 of the list.
  if (sortCheck->isChecked()) uasort(uaarray, uaheadings, numuas, n);
  Tgrid& g = *uaGrid;
  g.beginupdate();
  unitaryresize(g, numuas + 1, n + 3);
  const int width = dictCheck->isChecked() ? 150 : 50;
  for (std::int32_t t = 1; t <= n; ++t) {
    g.setcolwidth(t + 2, width);
    g.setcell(t + 2, 0, uaheadings[t - 1]);
  }
  int r = 1;
  // Rows are written in the order uatablerows gives them, but uaGridCellAfterDraw works out the UA
  // from the row number alone. The two agree only while the rows run from the highest UA down to
  // UA 1.
  for (const Tuatablerow& row : uatablerows(uaarray, numuas, n)) {
    g.setcell(0, r, QString::number(row.ua));
    g.setcell(1, r, QString::number(row.count));
    // A row without a D value keeps a blank cell, not a zero.
    if (row.hasd) g.setcell(2, r, myfloat(row.d, 4, 2));
    for (std::int32_t t = 1; t <= n; ++t) {
      const std::int32_t code = uaarray[row.ua][t];
      // The text holds plain presence or absence: codes 2 and 3 give "1", the others "0". The
      // finer difference between the codes appears only in the squares painted over the cells.
      g.setcell(t + 2, r, code == 2 || code == 3 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ++r;
  }
  g.endupdate();
}

void TunitaryForm::fillcorrtable() {
  const Tlevellist& samples = result->BGA;
  Tgrid& g = *corrGrid;
  g.beginupdate();
  unitaryresize(g, static_cast<int>(samples.size()) + 1, 4);
  int r = 1;
  for (const levelT& s : samples) {
    // The section number in levetag counts from 1. A number outside the list of names gives an
    // empty cell.
    g.setcell(0, r, arr->group1names.value(s.levetag - 1));
    g.setcell(1, r, s.levelabel);
    // The two ends of the range mark a missing value differently: ua1 by nocorrelation, ua2 by 0.
    // Both are shown as "?".
    g.setcell(2, r, s.ua1 == nocorrelation ? QStringLiteral("?") : QString::number(s.ua1));
    g.setcell(3, r, s.ua2 == 0 ? QStringLiteral("?") : QString::number(s.ua2));
    ++r;
  }
  g.endupdate();
}

void TunitaryForm::maxcliqfillgrid() {
  const bool dictionary = document().hasdictionary();
  // Without a dictionary the option is switched off and disabled even before the first result,
  // which is why this comes ahead of the test on computed.
  if (!dictionary) maxcliq_dictCheck->setChecked(false);
  maxcliq_dictCheck->setEnabled(dictionary);
  if (!computed) return;
  const Tlevellist& cliques = result->BGE;
  const std::int32_t n = result->numspecies;
  const auto m = static_cast<int>(cliques.size());
  Tgrid& g = *maxcliqGrid;
  g.beginupdate();
  unitaryresize(g, m + 1, n + 2);
  const bool names = maxcliq_dictCheck->isChecked();
  for (std::int32_t t = 1; t <= n; ++t) {
    g.setcolwidth(t + 1, names ? 150 : 50);
    g.setcell(t + 1, 0, names ? finddict(arr->colnames[t - 1]) : arr->colnames[t - 1]);
  }
  for (int c = 1; c <= m; ++c) {
    // Cliques run from the highest number down: with 8 cliques, clique 8 is in row 1 and clique 1
    // in row 8.
    const int r = m - c + 1;
    const levelT& clique = cliques[static_cast<std::size_t>(c) - 1];
    g.setcell(0, r, QString::number(c));
    g.setcell(1, r, clique.levelabel);
    for (std::int32_t t = 1; t <= n; ++t)
      g.setcell(t + 1, r, clique.taxa[t / 256][t % 256] ? QStringLiteral("1") : QStringLiteral("0"));
  }
  g.endupdate();
}

void TunitaryForm::uareprofillgrid() {
  const auto numuas = static_cast<int>(result->BGI.size());
  const std::int32_t sections = result->numsections;
  Tgrid& g = *reproGrid;
  g.beginupdate();
  unitaryuasections(g, numuas, result->seclist, 32);
  // BGL is read by UA and section, both from 1. Its values become the cell texts from which
  // reproGridCellAfterDraw picks the colours.
  for (int u = 1; u <= numuas; ++u)
    for (int s = 1; s <= sections; ++s) g.setcell(s, numuas - u + 1, QString::number(result->BGL[u][s]));
  g.endupdate();
}

void TunitaryForm::longestfillgrid() {
  const std::vector<std::int32_t>& path = result->path.pathmax;
  // The path is listed back to front, so its last clique stands in the top row.
  unitarycliquerows(*longestGrid, std::vector<std::int32_t>(path.rbegin(), path.rend()), result->BGE);
}

// Gathers the numbers, from 1, of the cliques flagged as cherry, in rising order. When none is
// flagged the table keeps a single blank row.
void TunitaryForm::fillcherrygrid() {
  std::vector<std::int32_t> marked;
  for (std::size_t c = 0; c < result->BGE.size(); ++c)
    if (result->BGE[c].cherry) marked.push_back(static_cast<std::int32_t>(c) + 1);
  unitarycliquerows(*cherryGrid, marked, result->BGE);
}

void TunitaryForm::fillunmergedgrid() {
  std::vector<std::int32_t> marked;
  for (std::size_t c = 0; c < result->BGE.size(); ++c)
    if (result->BGE[c].notmerged) marked.push_back(static_cast<std::int32_t>(c) + 1);
  unitarycliquerows(*unmergedGrid, marked, result->BGE);
}

void TunitaryForm::fillcontrasgrid() {
  std::vector<contraT>& list = result->cliquegraph.contralist;
  // The ranking reorders the result's own list, not a copy, so that table row r stays entry r - 1
  // of that list. A click on a row is looked up in the same list and would open another
  // contradiction if only the table were sorted.
  rankcontradictions(list);
  Tgrid& g = *contrasGrid;
  g.beginupdate();
  unitaryresize(g, static_cast<int>(list.size()) + 1, 6);
  int r = 1;
  for (const contraT& c : list) {
    g.setcell(0, r, QString::number(c.cliq1) + QStringLiteral(": ") + c.levelabel1);
    g.setcell(1, r, QString::number(c.cliq2) + QStringLiteral(": ") + c.levelabel2);
    g.setcell(2, r, QString::number(c.ibelowj));
    g.setcell(3, r, QString::number(c.jbelowi));
    g.setcell(4, r, myfloat(c.ratio, 4, 2));
    g.setcell(5, r, QStringLiteral("Click"));
    ++r;
  }
  g.endupdate();
}

void TunitaryForm::contrasGridCellAnchorClick(const QString& target) {
  if (!computed) return;
  Tuacontradiction detail;
  // A target that isn't a number converts to 0. When the lookup reports no contradiction for the
  // row, no window is opened.
  if (!uacontradictionofrow(result->cliquegraph.contralist, target.toInt(), result->BGE, result->matrix.BGD,
                            arr->colnames, detail))
    return;
  findform<TuacontdetailForm>(document().documentwindow())->execute(detail);
}

void TunitaryForm::fillstatsgrid() {
  const std::vector<Tcliquestatistics> stats =
      cliquestatistics(result->BGE, result->BGI, result->BGA, result->matrix, result->z4,
                       result->cliquegraph.contralist, result->numspecies);
  const auto m = static_cast<int>(stats.size());
  Tgrid& g = *statsGrid;
  g.beginupdate();
  unitaryresize(g, m + 1, 9);
  for (int c = 1; c <= m; ++c) {
    const Tcliquestatistics& s = stats[static_cast<std::size_t>(c) - 1];
    const int r = m - c + 1;
    // The divisor is at least 1, so a clique with k = 0 shows its plain totals instead of dividing
    // by zero. As a double it also keeps the fractions: z = 7 with k = 2 gives 3.5.
    const double k = std::max(s.k, 1);
    g.setcell(0, r, result->BGE[static_cast<std::size_t>(c) - 1].levelabel);
    g.setcell(1, r, QString::number(s.z));
    g.setcell(2, r, myfloat(static_cast<double>(s.z) / k, 5, 2));
    g.setcell(3, r, QString::number(s.d));
    g.setcell(4, r, myfloat(s.d / k, 5, 2));
    g.setcell(5, r, QString::number(s.v));
    g.setcell(6, r, myfloat(s.v / k, 5, 2));
    g.setcell(7, r, myfloat(s.c, 4, 2));
    g.setcell(8, r, myfloat(s.c / k, 4, 2));
  }
  g.endupdate();
}

void TunitaryForm::fillrealarcsgrid() {
  const std::vector<std::int32_t> frequency = realarcs(result->BGI, result->matrix.BGD);
  const auto numuas = static_cast<int>(result->BGI.size());
  Tgrid& g = *realarcsGrid;
  g.beginupdate();
  unitaryresize(g, numuas, 3);
  // Each row is a pair of neighbouring UAs, the upper one first, so there is one pair fewer than
  // there are UAs. With 4 UAs, row 1 is the pair 4 and 3, and row 3 the pair 2 and 1. The
  // frequency of the pair a and a + 1 is entry a - 1.
  for (int a = 1; a < numuas; ++a) {
    const int r = numuas - a;
    g.setcell(0, r, QString::number(a + 1));
    g.setcell(1, r, QString::number(a));
    g.setcell(2, r, QString::number(frequency[static_cast<std::size_t>(a) - 1]));
  }
  g.endupdate();
}

void TunitaryForm::cooccurfillgrid() {
  const std::vector<Tcooccurrence> rows =
      cooccurrences(result->BGB, result->matrix.BGDOrig, result->numspecies, result->numsections);
  Tgrid& g = *cooccurGrid;
  g.beginupdate();
  unitaryresize(g, static_cast<int>(rows.size()) + 1, 6);
  int r = 1;
  for (const Tcooccurrence& c : rows) {
    // Taxon numbers count from 1 and column names from 0.
    g.setcell(0, r, arr->colnames[c.p - 1]);
    g.setcell(1, r, arr->colnames[c.i - 1]);
    g.setcell(2, r, QString::number(c.cooccurrences));
    // Pairs without superpositions keep blank cells for the number and its ratio to the
    // cooccurrences, not zeros.
    if (c.hassuperpositions) {
      g.setcell(3, r, QString::number(c.superpositions));
      g.setcell(4, r, myfloat(static_cast<double>(c.superpositions) / c.cooccurrences, 4, 2));
    }
    g.setcell(5, r, c.solabel);
    ++r;
  }
  g.endupdate();
}

void TunitaryForm::fillvirtualedges() {
  const std::vector<Tvirtualedge> edges = virtualedgepairs(result->matrix, result->numspecies);
  Tgrid& g = *virtualedgesGrid;
  g.beginupdate();
  unitaryresize(g, static_cast<int>(edges.size()) + 1, 3);
  int r = 1;
  for (const Tvirtualedge& e : edges) {
    g.setcell(0, r, arr->colnames[e.j - 1]);
    g.setcell(1, r, arr->colnames[e.k - 1]);
    g.setcell(2, r, QString::number(e.frequency));
    ++r;
  }
  g.endupdate();
}

void TunitaryForm::filltaxfreqgrid() {
  const std::int32_t n = result->numspecies;
  const std::vector<std::int32_t> localities = taxonlocalities(result->BGA, n, result->numsections);
  const bool dictionary = document().hasdictionary();
  // The column that holds the localities: 2 when a dictionary puts the names in column 1,
  // otherwise 1. Without a dictionary the heading below is written twice to the same cell.
  const int count = dictionary ? 2 : 1;
  Tgrid& g = *taxfreqGrid;
  g.beginupdate();
  unitaryresize(g, n + 1, count + 1);
  g.setcell(1, 0, dictionary ? QString() : QStringLiteral("Localities"));
  g.setcolwidth(1, dictionary ? 145 : 80);
  g.setcell(count, 0, QStringLiteral("Localities"));
  for (std::int32_t t = 1; t <= n; ++t) {
    g.setcell(0, t, arr->colnames[t - 1]);
    if (dictionary) g.setcell(1, t, finddict(arr->colnames[t - 1]));
    g.setcell(count, t, QString::number(localities[static_cast<std::size_t>(t) - 1]));
  }
  g.endupdate();
}

void TunitaryForm::filldiachrongrid() {
  const std::int32_t n = result->numspecies;
  const std::vector<Tdiachronism> rows = diachronism(result->BGA, n, result->numsections);
  Tgrid& g = *diachronGrid;
  g.beginupdate();
  unitaryresize(g, n + 1, 17);
  for (std::int32_t t = 1; t <= n; ++t) {
    g.setcell(0, t, QString::number(t));
    g.setcell(1, t, arr->colnames[t - 1]);
    const Tdiachronism& d = rows[static_cast<std::size_t>(t) - 1];
    // A taxon that isn't present still gets its row with number and name, and its other cells stay
    // blank.
    if (!d.present) continue;
    // The order of these values is the order of table columns 2 to 16, so a change here must go
    // with the column headings.
    const std::int32_t values[15] = {d.fadmin.ua1, d.fadmin.ua2, d.fadmin.section, d.fadmax.ua1, d.fadmax.ua2,
                                     d.fadmax.section, d.da, d.ladmin.ua1, d.ladmin.ua2, d.ladmin.section,
                                     d.ladmax.ua1, d.ladmax.ua2, d.ladmax.section, d.dd, d.dt};
    for (int c = 0; c < 15; ++c) g.setcell(c + 2, t, QString::number(values[c]));
  }
  g.endupdate();
}

void TunitaryForm::setupdistribution() {
  Tgrid& g = *distributionGrid;
  g.beginupdate();
  // The table is sized here because filldistributiongrid only writes the cells of the sections and
  // UAs and expects the rows and headings to be there.
  unitaryuasections(g, static_cast<int>(result->BGI.size()), result->seclist, 60);
  g.endupdate();
  // Lowering the maximum can change the value by itself, and setting the value can change it
  // again. With the signals blocked neither starts a refill, so the table is filled once by the
  // direct call below.
  const QSignalBlocker quiet(taxdistribSpin);
  taxdistribSpin->setMaximum(result->numspecies);
  taxdistribSpin->setValue(1);
  filldistributiongrid();
}

void TunitaryForm::filldistributiongrid() {
  if (!computed) return;
  const std::int32_t t = taxdistribSpin->value();
  const QString name = arr->colnames[t - 1];
  const QString dictname = finddict(name);
  taxLabel2->setText(name);
  // finddict returns the code itself when the dictionary has no entry, so an equal name means
  // there is nothing more to show and the label is emptied.
  taxLabel3->setText(dictname != name ? dictname : QString());
  const TarrayII cells = taxondistribution(result->BGA, result->BGI, t, result->numsections);
  const auto numuas = static_cast<int>(result->BGI.size());
  Tgrid& g = *distributionGrid;
  g.beginupdate();
  // Each cell is written, zeros included, so nothing of the taxon shown before remains, though the
  // table isn't cleared here.
  for (int u = 1; u <= numuas; ++u)
    for (int s = 1; s <= result->numsections; ++s) g.setcell(s, numuas - u + 1, QString::number(cells[u][s]));
  g.endupdate();
}

// The UA table as shown (its headings and order of taxa) saved as an SVG
// picture; a failed write leaves any earlier file as it was.
void TunitaryForm::uasaveButtonClick() {
  if (!computed) return;
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save UA table as SVG");
  dialog.filter = QStringLiteral("SVG (*.svg)");
  dialog.defaultext = QStringLiteral("svg");
  // Nothing is written when the dialog is cancelled.
  if (!dialogs().savedialog(dialog)) return;
  const QString svg = uatablesvg(uaheadings, uaarray, static_cast<std::int32_t>(result->BGI.size()),
                                 observedCheck->isChecked());
  QString error;
  if (!writefilesafely(dialog.filename, tocp1252(svg), error)) dialogs().showerror(error);
}

}  // namespace vemra
