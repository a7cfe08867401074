/*
 * Computes the autocorrelations of the selected columns on a background task and shows them as one
 * graph and one table. execute holds the selection in a shared pointer that both the worker and
 * the hand-back capture, so the columns outlive the run. The hand-back stores columns and acf as a
 * pair, then draws, fills the table and shows the window. Later changes of style or confidence
 * redraw from that stored pair without computing again.
 */
#include "autocorrUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <cmath>

#include <graph/grouppalette.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "correlogramplot.h"

namespace vemra {

TautocorrForm::TautocorrForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, tabbedframetraits(QStringLiteral("Autocorrelation"), QSize(419, 380), QStringLiteral("autocorr.html")),
            [this] { columnsplot(); },
            [](grcontext& g) {
              seriesgraphsetup(QStringLiteral("Lag"), QStringLiteral("Correlation"))(g);
              // Set after the common setup so that the confidence bands are drawn as transparent
              // fills rather than as two lines.
              g.filledpoly = true;
            }) {
  plotCombo = addcorrelogramstyle(frame, [this] { columnsplot(); });
  confCheck = frame.addoption(QStringLiteral("95% confidence"));
  frame.optionsColumn->addStretch();
  correlationGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  correlationGrid->setfixedcols(0);
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TautocorrForm::execute() {
  // The empty string means no refusal, so this window adds no condition of its own on the
  // selection.
  std::shared_ptr<const Tcolumns> selection = fetchplotcolumns([](const Tcolumns&) { return QString(); });
  if (!selection) return;
  task->start(
      [selection] {
        std::int32_t zerocolumn = 0;
        return autocorrelations(*selection, zerocolumn);
      },
      [this, selection](std::optional<Tautocorrelations>& found) {
        if (!found) {
          dialogs().showerror(QStringLiteral("Zero variance in column"));
          busy->whenidle([this] { close(); });  // once the run has ended
          return;
        }
        // Both members change together and only on success: columnsplot and filltable take the
        // column count from one and index the other with it.
        columns = selection;
        acf = std::move(*found);
        columnsplot();
        filltable();
        frame.showwindow();
      });
}

void TautocorrForm::columnsplot() {
  if (!columns) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  const auto count = static_cast<std::int32_t>(columns->columnlist.size());
  TarrayCol palette;
  grouppalette(palette, count, g.discretecolorscheme);
  g.legend = count > 1;
  g.legendstringlist.clear();
  g.legendcolors.setlength(count + 1);
  for (std::int32_t c = 1; c <= count; ++c) {
    g.legendstringlist << columns->columnlist[c - 1]->name;
    // Index bases differ here: columnlist and palette count from 0, legendcolors and the columns
    // of acf from 1.
    g.legendcolors[c] = palette[c - 1];
  }
  for (std::int32_t c = 1; c <= count; ++c) {
    // Takes the column's own lag count, not cmax. With columns of 10 and 6 cells cmax is 5 but the
    // second has L = 3; copying rows 4 and 5 too would draw their filler zeros as correlations.
    const std::int32_t L = acf.clengths[c];
    TarrayD r(L + 1), half(L + 1);
    for (std::int32_t k = 1; k <= L; ++k) {
      r[k] = acf.cvec2[k][c];
      half[k] = acf.confvec2[k][c];
    }
    plotcorrelogram(g, r, 0, correlogramstyle(plotCombo), c, count, palette[c - 1], palette[c - 1]);
    // The band lies around zero, not around r; r is passed to tell at which lags there is a value.
    if (confCheck->isChecked()) plotcorrelogramband(g, r, half, L, 0, palette[c - 1]);
  }
  autoscale(g, false, true);
  frame.endgraph();
}

// Needs columns to be set, which the hand-back does first; unlike columnsplot it makes no check
// for null.
void TautocorrForm::filltable() {
  const auto count = static_cast<std::int32_t>(columns->columnlist.size());
  const auto number = [](double x) { return std::isfinite(x) ? myfloat(x, 5, 2) : QString(); };
  Tgrid& g = *correlationGrid;
  g.beginupdate();
  // Column 0 holds the lag and column c of the selection takes grid columns 2c - 1 and 2c, so two
  // columns need 5, the second in 3 and 4. Row 0 is the heading and row k is lag k - 1.
  g.setcolcount(2 * count + 1);
  g.setrowcount(acf.cmax + 1);
  g.clearcells(0, 0, 2 * count, acf.cmax);
  g.setcell(0, 0, QStringLiteral("Lag"));
  for (std::int32_t k = 1; k <= acf.cmax; ++k) g.setcell(0, k, QString::number(k - 1));
  for (std::int32_t c = 1; c <= count; ++c) {
    g.setcell(2 * c - 1, 0, QStringLiteral("Correlation"));
    g.setcell(2 * c, 0, QStringLiteral("Confidence"));
    for (std::int32_t k = 1; k <= acf.cmax; ++k) {
      g.setcell(2 * c - 1, k, number(acf.cvec2[k][c]));
      // The half-width is finite even at a lag whose correlation is NaN, so the correlation
      // decides whether the cell is filled.
      g.setcell(2 * c, k, std::isfinite(acf.cvec2[k][c]) ? number(acf.confvec2[k][c]) : QString());
    }
  }
  g.endupdate();
}

}  // namespace vemra
