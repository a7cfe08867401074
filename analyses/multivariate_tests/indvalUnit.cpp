/*
 * Computes indicator values and their permutation p values for the selection on a background task,
 * then shows them as a grid and as a plot of circles, one row per group and one column per taxon.
 * A finished run stores its result together with the selection it came from. Both views are drawn
 * from that stored pair, so changing the shown value, the significance marking or the correction
 * redraws without running the permutations again.
 */
#include "indvalUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <graph/ellipses.h>
#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/permutation.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// The first check of the selection that fails, or nothing.
QString indvalrefusal(const Tmyarray& a) {
  if (a.numrows < 6) return QStringLiteral("At least 6 rows required");
  if (a.numgroups1 < 2) return QStringLiteral("At least two groups required");
  // The group sums in indval are addressed by label minus 1, so every row must carry a known
  // group.
  if (unknowngroup(a)) return QStringLiteral("Unknown group (?) not supported");
  if (missingdata(a)) return QStringLiteral("Missing values not supported");
  return {};
}

constexpr TalphaColor indvalboxcolor = claLightgray;

}  // namespace

TindvalForm::TindvalForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Indicator species"));
  resize(720, 500);

  results = new Tresultarea(this);
  auto* above = new QWidget;
  valueCombo = new QComboBox(above);
  // The order of these items is the index that the switch in fillgrid reads, so the two must
  // change together.
  valueCombo->addItems({QStringLiteral("IndVal (%)"), QStringLiteral("p(raw)"), QStringLiteral("p(Bonferroni)"),
                       QStringLiteral("Specificity A"), QStringLiteral("Fidelity B")});
  auto* row = new QHBoxLayout(above);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(valueCombo);
  row->addStretch();
  indvalGrid = results->addgrid(QStringLiteral("Numbers"), above, true);
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return circlesBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("indval.html"));
  // The graph exists only after the first plot; until then the settings button does nothing.
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  // The radio buttons and the check box are created by plotpage, so this call has to come after
  // the plot page is added.
  setdisplayonly({valueCombo, pnoneRadio, pcrossRadio, pblankRadio, ppinkRadio, bonfCheck});
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(valueCombo, &QComboBox::currentIndexChanged, this, &TindvalForm::fillgrid);
}

TindvalForm::~TindvalForm() { freegraph(grc); }

QWidget* TindvalForm::plotpage() {
  auto* page = new QWidget;
  circlesBox = new TpaintBox(page);
  circlesBox->bitmap = QImage(480, 414, QImage::Format_ARGB32_Premultiplied);
  circlesBox->bitmap.fill(Qt::white);
  circlesBox->panzoom = false;
  circlesBox->setMinimumSize(240, 200);
  auto* significance = new QGroupBox(QStringLiteral("Significance"), page);
  pnoneRadio = new QRadioButton(QStringLiteral("None"), significance);
  pcrossRadio = new QRadioButton(QStringLiteral("p>0.05 crossed"), significance);
  pblankRadio = new QRadioButton(QStringLiteral("p>0.05 blank"), significance);
  ppinkRadio = new QRadioButton(QStringLiteral("p<0.05 boxed"), significance);
  // Checked before the toggled signals are connected, so setting the default does not ask for a
  // plot.
  pnoneRadio->setChecked(true);
  auto* radios = new QVBoxLayout(significance);
  for (QRadioButton* radio : {pnoneRadio, pcrossRadio, pblankRadio, ppinkRadio}) {
    radios->addWidget(radio);
    // Choosing another button toggles two of them, one off and one on; reacting only to the
    // checked one gives a single redraw.
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) columnsplot();
    });
  }
  bonfCheck = new QCheckBox(QStringLiteral("Bonferroni correction"), page);
  connect(bonfCheck, &QCheckBox::toggled, this, &TindvalForm::columnsplot);
  auto* column = new QVBoxLayout;
  column->addWidget(significance);
  column->addWidget(bonfCheck);
  column->addStretch();
  auto* row = new QHBoxLayout(page);
  row->addWidget(circlesBox, 1);
  row->addLayout(column);
  return page;
}

void TindvalForm::execute() {
  std::shared_ptr<Tmyarray> fresh = fetchaccepted(indvalrefusal);
  if (!fresh) return;
  // The window shows during the run, so that its "Stop" can be reached.
  show();
  task->startreporting(
      [fresh](const Tbackgroundtask::Treporter& reporter) {
        return indval(*fresh, indvalpermutations, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, fresh](Tindval& found) {
        // The result and its selection are replaced together, before either view is redrawn,
        // because the views take numbers from one and names from the other. Until this point they
        // keep using the previous pair.
        result = std::move(found);
        arr = std::make_unique<Tmyarray>(std::move(*fresh));
        fillgrid();
        columnsplot();
      });
}

// Multiplies the raw p by the number of tests, one per group and taxon, and caps it at 1. With 10
// taxa and 3 groups, 0.001 becomes 0.03 and 0.05 becomes 1.5, cut to 1. The smallest raw p from
// 9999 shuffles is 0.0001, so with more than 500 cells no corrected value can fall below 0.05.
double TindvalForm::bonferroni(std::int32_t k, std::int32_t j) const {
  return std::min(1.0, result.p[k][j] * result.N * result.g);
}

void TindvalForm::fillgrid() {
  // The combo box can change before a first run has finished, when there is nothing to show.
  if (!arr) return;
  const std::int32_t g = result.g, N = result.N;
  const int view = valueCombo->currentIndex();
  Tgrid& grid = *indvalGrid;
  grid.beginupdate();
  grid.setrowcount(g + 1);
  grid.setcolcount(N + 1);
  for (std::int32_t k = 1; k <= g; ++k) grid.setcell(0, k, arr->group1names.value(k - 1));
  for (std::int32_t j = 1; j <= N; ++j) grid.setcell(j, 0, arr->colnames.value(j - 1));
  for (std::int32_t k = 1; k <= g; ++k)
    for (std::int32_t j = 1; j <= N; ++j) {
      // The grid takes column then row, whereas the results are indexed by group then taxon; row 0
      // and column 0 hold the names.
      double shown = 0;
      switch (view) {
        case 1: shown = result.p[k][j]; break;
        case 2: shown = bonferroni(k, j); break;
        case 3: shown = result.A[k][j]; break;
        case 4: shown = result.B[k][j]; break;
        default: shown = result.IV[k][j]; break;
      }
      grid.setcell(j, k, myfloat(shown, 4, 2));
      // Only the two p views are coloured, and the test uses the unrounded value rather than the
      // displayed text.
      grid.setcellcolor(j, k, (view == 1 || view == 2) && shown < 0.05 ? significantcolor : plaincolor);
    }
  grid.endupdate();
}

// Rebuilds the whole plot from the stored result. The graph context is made once and then cleared
// and refilled; its callback leads back here, so a redraw it requests also uses the current radio
// and check box states.
void TindvalForm::columnsplot() {
  if (!arr) return;
  if (!grc) {
    grc = newboxgraph(*circlesBox, this, [this] { columnsplot(); });
    grc->axes = true;
    grc->colorscaletitle = QStringLiteral("Ind.val.");
  } else {
    cleargraph(*grc);
  }
  grcontext& gr = *grc;
  const std::int32_t g = result.g, N = result.N;
  addcolumnnames(gr, arr->colnames, N);
  gr.xlabels = true;
  gr.M = 0;
  gr.xlabeloffset = g - 0.5;
  gr.ylabels = true;
  gr.ylabelstringlist = arr->group1names.mid(0, g);
  gr.N = g;
  gr.ylabelcolors = TarrayCol(g + 1);
  for (std::int32_t k = 1; k <= g; ++k) gr.ylabelcolors[k] = claBlack;
  gr.colorscale = true;
  // IndVal is a percentage, so a fixed scale from 0 to 100 keeps colours comparable between runs.
  gr.colorscalemin = 0;
  gr.colorscalemax = 100;
  gr.colorscheme = 0;
  gr.filledpoly = true;
  gr.grid = true;
  updatescale(gr);
  for (std::int32_t j = 1; j <= N; ++j)
    for (std::int32_t k = 1; k <= g; ++k) {
      // Group 1 goes to the top, as in the grid: with 3 groups it fills y from 2 to 3, and group 3
      // fills 0 to 1.
      const double y = g - k;
      // This one p, raw or corrected, decides all three kinds of marking. Both comparisons are
      // strict, so a p of exactly 0.05 is neither boxed, crossed nor blanked.
      const double b = bonfCheck->isChecked() ? bonferroni(k, j) : result.p[k][j];
      if (ppinkRadio->isChecked() && b < 0.05)
        addrec(gr, j - 0.95, y + 0.05, j - 0.05, y + 0.95, 1, indvalboxcolor, false, false);
      if (pcrossRadio->isChecked() && b > 0.05) {
        addline(gr, j - 0.8, y + 0.2, j - 0.2, y + 0.8, 3, claBlack, TStrokeDash::Solid, -1);
        addline(gr, j - 0.8, y + 0.8, j - 0.2, y + 0.2, 3, claBlack, TStrokeDash::Solid, -1);
      }
      // The circle sits at the centre of a unit cell and its size grows with IndVal: 100 gives
      // 0.45, just under half a cell, and 50 gives 0.225, so neighbouring circles do not touch.
      if (!(pblankRadio->isChecked() && b > 0.05))
        addcolcircle(gr, j - 0.5, y + 0.5, 0.9 * result.IV[k][j] / 200, result.IV[k][j], 2, false);
    }
  // The limits span the full table, one unit per taxon and per group, even where circles are left
  // out; the scale is updated again because they have changed.
  gr.xscalestart = 0;
  gr.xscaleend = N;
  gr.yscalestart = 0;
  gr.yscaleend = g;
  updatescale(gr);
  plot(gr);
  circlesBox->update();
}

}  // namespace vemra
