// The plots of the unitary associations window, their option controls and
// the squares drawn over the cells of four result tables.

#include "unitaryUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <graph/builders.h>
#include <graph/canvas.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/griddelegate.h>
#include <platform/gridview.h>

#include "unitaryplots.h"
#include "unitaryresults.h"

namespace vemra {

namespace {

// A table cell drawn from its text: "2" black, "1" gray, anything else white.
void unitarycodesquare(QPainter& painter, const Tgrid& grid, int c, int r, const QRect& cellrect) {
  // The square follows the cell's text, not the result record, so a table must be filled before
  // its squares can show anything but white. An empty cell also comes out white.
  const QString text = grid.cells(c, r);
  const TalphaColor color = text == QLatin1String("2") ? claBlack
                            : text == QLatin1String("1") ? claGray
                                                         : claWhite;
  drawcellsquare(painter, cellrect, color);
}

// The hook belongs to the view that holds the grid, reached as the grid's parent. With no parent,
// or one of another class, the cast gives null and the cells keep their ordinary drawing.
void unitaryafterdraw(Tgrid* grid, std::function<void(QPainter&, int, int, const QRect&)> draw) {
  if (auto* view = qobject_cast<TgridView*>(grid->parent())) view->cellafterdraw = std::move(draw);
}

// The lambda keeps a reference to the window's own pointer, not a copy. The graph is made only at
// its first drawing, so a copy taken while connecting would stay null and the button would never
// open the settings. Until then a click does nothing.
void unitarygraphsettings(QPushButton* button, QObject* window, const grcontextP& grc) {
  QObject::connect(button, &QPushButton::clicked, window, [&grc] {
    if (grc) showgraphsettings(*grc);
  });
}

}  // namespace

// Each control leads straight to the method that redraws its own plot, and these methods return at
// once while nothing is computed, so the options can be changed before the first run.
void TunitaryForm::connectplotoptions() {
  for (QCheckBox* check : {hardCheck, noncontraCheck, contraCheck, cycleCheck, filledCheck2})
    connect(check, &QCheckBox::toggled, this, &TunitaryForm::graphcliqplot);
  connect(maxcliqCombo, &QComboBox::currentIndexChanged, this, &TunitaryForm::graphcliqplot);
  for (QCheckBox* check : {biostratedgeCheck, biostratarcCheck, biostratcycleCheck, biostrats3Check, filledCheck})
    connect(check, &QCheckBox::toggled, this, &TunitaryForm::graphbioplot);
  connect(biostratCombo, &QComboBox::currentIndexChanged, this, &TunitaryForm::graphbioplot);
  for (QRadioButton* radio : {taxnumRadio, taxnameRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // A change of choice toggles two radio buttons, one off and one on. Acting only on the one
      // switched on draws the plot once instead of twice.
      if (on) graphbioplot();
    });
  for (QCheckBox* check : {reprosuperCheck, repromergeCheck, filledCheck3})
    connect(check, &QCheckBox::toggled, this, &TunitaryForm::graphreproplot);
  unitarygraphsettings(graphsetButton1, this, grc1);
  unitarygraphsettings(graphsetButton2, this, grc2);
  unitarygraphsettings(graphsetButton3, this, grc3);
  unitarygraphsettings(graphsetButton4, this, grc4);
}

void TunitaryForm::drawcircle(grcontextP& grc, QWidget* paintbox, void (TunitaryForm::*redraw)(),
                              const std::function<void(grcontext&)>& add) {
  // An existing graph is emptied before add runs, since otherwise the new objects would pile up on
  // the old ones. The pointer is set by the first drawing, so when the graph calls redraw later it
  // comes back through this branch and makes no second graph.
  if (grc) {
    cleargraph(*grc);
  } else {
    grc = newboxgraph(static_cast<TpaintBox&>(*paintbox), this, [this, redraw] { (this->*redraw)(); });
    // Set only when the graph is made, not at each redraw.
    grc->axes = false;
    grc->frame = false;
  }
  add(*grc);
  plot(*grc);
  paintbox->update();
}

// "All" and the clique numbers, "All" and the taxon numbers; both at "All".
void TunitaryForm::fillshowcombos() {
  auto fill = [](QComboBox* combo, std::int32_t count) {
    // Clearing, adding the first item and setting the index would each signal a change of index,
    // and each signal would draw the plot. The block lasts until the lambda returns.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QStringLiteral("All"));
    // Item k lands at index k because "All" holds index 0. The plot methods rely on this and pass
    // the index on as the number to show: index 7 is clique or taxon 7.
    for (std::int32_t k = 1; k <= count; ++k) combo->addItem(QString::number(k));
    combo->setCurrentIndex(0);
  };
  fill(biostratCombo, result->numspecies);
  fill(maxcliqCombo, static_cast<std::int32_t>(result->BGE.size()));
}

void TunitaryForm::graphcliqplot() {
  if (!computed) return;
  Tcliqplotoptions o;
  o.hard = hardCheck->isChecked();
  o.simple = noncontraCheck->isChecked();
  o.contra = contraCheck->isChecked();
  o.cycles = cycleCheck->isChecked();
  o.filled = filledCheck2->isChecked();
  // An empty combo box has index -1, which is raised to 0 and so means "All".
  o.show = std::max(0, maxcliqCombo->currentIndex());
  drawcircle(grc1, cliquesgraphBox, &TunitaryForm::graphcliqplot, [&](grcontext& g) {
    // The qualified name reaches the free function that puts in the objects. Unqualified, the name
    // would find this member, which hides it.
    vemra::graphcliqplot(g, result->cliquegraph.BGF, static_cast<std::int32_t>(result->BGE.size()), o);
  });
}

void TunitaryForm::graphbioplot() {
  if (!computed) return;
  Tbioplotoptions o;
  o.cooccurrences = biostratedgeCheck->isChecked();
  o.superpositions = biostratarcCheck->isChecked();
  o.cycles = biostratcycleCheck->isChecked();
  o.s3 = biostrats3Check->isChecked();
  o.filled = filledCheck->isChecked();
  o.show = std::max(0, biostratCombo->currentIndex());
  const std::int32_t n = result->numspecies;
  QStringList labels;
  // Taxa count from 1 and the list from 0, so the label of taxon t stands at t - 1. A column name
  // out of range gives an empty label.
  for (std::int32_t t = 1; t <= n; ++t)
    labels << (taxnameRadio->isChecked() ? arr->colnames.value(t - 1) : QString::number(t));
  drawcircle(grc3, biostratgraphBox, &TunitaryForm::graphbioplot,
             [&](grcontext& g) { vemra::graphbioplot(g, result->matrix.BGD, n, labels, o); });
}

void TunitaryForm::graphreproplot() {
  if (!computed) return;
  Treproplotoptions o;
  o.superpositions = reprosuperCheck->isChecked();
  o.merges = repromergeCheck->isChecked();
  o.filled = filledCheck3->isChecked();
  drawcircle(grc2, reprographBox, &TunitaryForm::graphreproplot, [&](grcontext& g) {
    vemra::graphreproplot(g, result->Bp, static_cast<std::int32_t>(result->BGI.size()), o);
  });
}

void TunitaryForm::cumulplot() {
  if (!computed) return;
  auto& box = static_cast<TpaintBox&>(*cumulBox);
  // Unlike the circle graphs, this plot keeps its axes, so it doesn't go through drawcircle. The
  // rule is the same: make the graph once, then empty it before each new drawing.
  if (grc4) cleargraph(*grc4);
  else grc4 = newboxgraph(box, this, [this] { cumulplot(); });
  grc4->xlabeltext = QStringLiteral("Cumulated FADs");
  grc4->ylabeltext = QStringLiteral("Cumulated LADs");
  const auto points = cumulatedappearances(result->BGI);
  // Point u at index u (from 1).
  TarrayD x(static_cast<std::ptrdiff_t>(points.size()) + 1), y(static_cast<std::ptrdiff_t>(points.size()) + 1);
  for (std::size_t u = 0; u < points.size(); ++u) {
    x[static_cast<std::ptrdiff_t>(u) + 1] = points[u].first;
    y[static_cast<std::ptrdiff_t>(u) + 1] = points[u].second;
  }
  plotxy(*grc4, x, y, claBlue, false);
  // The axes are fitted to the data, so the points must already be in the graph, and the scaling
  // must come before the plot is drawn.
  autoscale(*grc4, true, true);
  plot(*grc4);
  box.update();
}

// The grids must already exist and sit in their views, since each hook is placed through the
// grid's parent.
void TunitaryForm::installcelldrawing() {
  unitaryafterdraw(uaGrid, [this](QPainter& p, int c, int r, const QRect& cell) { uaGridCellAfterDraw(p, c, r, cell); });
  unitaryafterdraw(reproGrid,
                   [this](QPainter& p, int c, int r, const QRect& cell) { reproGridCellAfterDraw(p, c, r, cell); });
  unitaryafterdraw(distributionGrid, [this](QPainter& p, int c, int r, const QRect& cell) {
    distributionGridCellAfterDraw(p, c, r, cell);
  });
  unitaryafterdraw(maxcliqGrid,
                   [this](QPainter& p, int c, int r, const QRect& cell) { maxcliqGridCellAfterDraw(p, c, r, cell); });
}

// Code 2 black, 3 black or, with "Discontinuities", white crossed, 1 gray,
// 0 white; UAs top-down, taxa from column 3.
void TunitaryForm::uaGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const {
  const auto numuas = static_cast<int>(uaarray.length()) - 1;
  // Row 0 and columns 0 to 2 hold the headings, UA numbers, counts and D values and get no square.
  // The upper limits come from uaarray, so cells beyond the table as last drawn are left alone.
  if (!computed || r < 1 || r > numuas || c < 3 || c - 2 >= uaarray.cols()) return;
  // This undoes the layout of drawUAtable. With 10 UAs, row 1 is UA 10 and row 10 is UA 1, while
  // column 3 is taxon 1. The code is read from uaarray because the cell text shows codes 2 and 3
  // alike as "1".
  const std::int32_t code = uaarray[numuas - r + 1][c - 2];
  const bool crossed = code == 3 && observedCheck->isChecked();
  TalphaColor color = claWhite;
  if (code == 2 || (code == 3 && !crossed)) color = claBlack;
  else if (code == 1) color = claGray;
  drawcellsquare(painter, cellrect, color, crossed);
}

void TunitaryForm::reproGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const {
  // The heading row and the column of UA numbers keep their text.
  if (!computed || c < 1 || r < 1) return;
  unitarycodesquare(painter, *reproGrid, c, r, cellrect);
}

void TunitaryForm::distributionGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const {
  if (!computed || c < 1 || r < 1) return;
  unitarycodesquare(painter, *distributionGrid, c, r, cellrect);
}

// Members black, the others white; taxa from column 2.
void TunitaryForm::maxcliqGridCellAfterDraw(QPainter& painter, int c, int r, const QRect& cellrect) const {
  // Columns 0 and 1 hold the clique's number and label, so only the taxon columns are painted.
  if (!computed || c < 2 || r < 1) return;
  drawcellsquare(painter, cellrect, maxcliqGrid->cells(c, r) == QLatin1String("1") ? claBlack : claWhite);
}

}  // namespace vemra
