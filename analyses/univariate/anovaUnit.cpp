/*
 * Runs the several-sample tests and shows them in a tabbed window. execute fetches and checks the
 * samples and hands the analysis of variance to the background task, whose result callback stores
 * columns and names before showsamples fills the tabs. The rank tests run there whether or not the
 * analysis of variance succeeded, while the ANOVA views depend on anovaOK. The fill methods and
 * columnsplot read the stored results and the controls, so a changed combo box redraws without a
 * new computation. Stored results must therefore be set before a fill method is called.
 */
#include "anovaUnit.h"

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/histogram.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulttables.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/normality.h>
#include <numerics/numbertext.h>
#include <numerics/samplevalues.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <plots/histogramcontrols.h>

#include "anovaresidualplot.h"
#include "anovatexts.h"

namespace vemra {

namespace {

// A combo box over a grid: the panel of the pairwise tabs.
QComboBox* anovacombo(const QStringList& items, int chosen) {
  auto* combo = new QComboBox;
  combo->addItems(items);
  // Set before the caller connects the signal, so building the window triggers no refill.
  combo->setCurrentIndex(chosen);
  return combo;
}

// A histogram end as the edits show it: four significant digits in the
// locale's format.
QString histogramendtext(double x) { return generalfloattext(x, 4, 0, localedecimalseparator()); }

}  // namespace

TanovaForm::TanovaForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the form when it closes, so it must be allocated with new and no pointer to it may
  // be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Several-sample tests"));
  resize(800, 409);

  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("One-way ANOVA"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  effectGrid = results->addgrid(
      QStringLiteral("Effects"),
      new QLabel(QStringLiteral("95% confidence intervals for group differences (Multiple-t), row-column")), true);

  auto* tukeyPanel = new QWidget;
  auto* tukeyColumn = new QVBoxLayout(tukeyPanel);
  tukeyColumn->setContentsMargins(0, 0, 0, 0);
  tukeyColumn->addWidget(new QLabel(
      QStringLiteral("Tukey's Q below the diagonal, p(same) above the diagonal. Significant comparisons are pink.")));
  // filltukey reads index 0 as the Lund-Lund p values and anything else as Copenhaver-Holland, so
  // the item order is fixed; the window starts on the second.
  tukeyCombo = anovacombo({QStringLiteral("Lund-Lund 1983"), QStringLiteral("Copenhaver-Holland 1988")}, 1);
  tukeyColumn->addWidget(tukeyCombo, 0, Qt::AlignLeft);
  tukeyGrid = results->addgrid(QStringLiteral("Tukey's pairwise"), tukeyPanel, true);

  results->addpage(residualpage(), QStringLiteral("Residuals"), [this] { return residualBox->bitmap; });
  kruskal_HTMLText = results->addtext(QStringLiteral("Kruskal-Wallis"));
  mannwhitCombo = anovacombo(rawpairitems(QStringLiteral("Mann-Whitney U")), 0);
  mannwhitGrid = results->addgrid(QStringLiteral("Mann-Whitney pairwise"), mannwhitCombo, true);
  dunnsCombo = anovacombo(rawpairitems(QStringLiteral("z statistic")), 0);
  dunnsGrid = results->addgrid(QStringLiteral("Dunn's post hoc"), dunnsCombo, true);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("anova.html"));
  setdisplayonly({tukeyCombo, mannwhitCombo, dunnsCombo});
  // The order matters: busy needs the close button, the task needs busy, and the button row needs
  // both buttons and busy.
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // The table views only refill from the results held; during a run they wait for its end.
  connect(tukeyCombo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { filltukey(); }); });
  connect(mannwhitCombo, &QComboBox::currentIndexChanged, this,
          [this] { busy->whenidle([this] { fillmannwhit(); }); });
  connect(dunnsCombo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { filldunns(); }); });
}

// The form owns the graph that columnsplot creates on its first call.
TanovaForm::~TanovaForm() { freegraph(grc); }

QWidget* TanovaForm::residualpage() {
  auto* page = new QWidget;
  residualBox = plotpaintbox(page, QSize(630, 343));
  QVBoxLayout* controls;
  plotpage(page, residualBox, controls);
  plotTypeCombo = addcombo(controls, QStringLiteral("Plot type"));
  plotTypeCombo->addItems(
      {QStringLiteral("Normal probability"), QStringLiteral("Residuals vs means"), QStringLiteral("Histogram")});
  histogram = new Thistogramcontrols(controls, true, [this] { columnsplot(); });
  WLabel = addvaluerow(controls, QStringLiteral("Shapiro-Wilk W:"));
  pLabel = addvaluerow(controls, QStringLiteral("p(normal)"));
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(graphsetButton);
  controls->addStretch();
  setdisplayonly({plotTypeCombo});
  // Connected after the items are in, because adding the first item changes the current index and
  // would call columnsplot while the window is still being built.
  connect(plotTypeCombo, &QComboBox::currentIndexChanged, this, &TanovaForm::columnsplot);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    if (grc) showgraphsettings(*grc);
  });
  return page;
}

void TanovaForm::execute() {
  TcolumnsP fresh = fetchsamples();
  if (!fresh) return;
  if (fresh->numcolumns < 2) {
    dialogs().showerror(QStringLiteral("Need at least two columns or groups for ANOVA"));
    return;
  }
  Tsamplevalues samples;
  QStringList freshnames;
  for (const TcolumnP& c : fresh->columnlist) {
    samples.push_back(presentvalues(*c));
    freshnames << c->name;
  }

  // The analysis of variance on the task; the new samples are taken with its
  // result, so that a stopped run leaves the window as it was.
  auto selection = std::make_shared<TcolumnsP>(std::move(fresh));
  show();
  task->startreporting(
      [samples](const Tbackgroundtask::Treporter& reporter) {
        // A named object, so that it lives until anova returns; an unnamed one would be destroyed
        // at the end of its own statement.
        const Tinterruptscope stoppable = reporter.checkscope();
        Tonewayoptions options;
        options.progress = [&reporter](int percent) { reporter.progress(percent); };
        return anova(samples, options);
      },
      [this, selection, samples, freshnames](Tonewayanova& found) {
        const bool ok = showrunboxes(found.warnings, found.refusal);
        // The columns are reached through a shared pointer because values captured by this
        // non-mutable lambda are const and could not be moved from.
        columns = std::move(*selection);
        names = freshnames;
        showsamples(samples, ok, std::move(found));
      });
}

// Every result of the accepted samples.
void TanovaForm::showsamples(const Tsamplevalues& samples, bool ok, Tonewayanova found) {
  // State first, views after: the fill methods called below read anovaOK, result and ranks. A
  // refused run stores an empty result, so no ANOVA figures of earlier samples survive in it.
  anovaOK = ok;
  result = ok ? std::move(found) : Tonewayanova{};
  ranks = kruskal(samples);
  kruskal_HTMLText->setmarkup(kruskaltext(ranks, decimalseparator()));
  fillmannwhit();
  filldunns();
  if (anovaOK) {
    showanova();
  } else {
    showanovafailure();
  }
  // Last, because it reads the bin count and range that showanova has just put into the histogram
  // controls.
  columnsplot();
}

void TanovaForm::showanova() {
  anova_HTMLText->setmarkup(anovatext(result, decimalseparator()));
  filleffects();
  filltukey();

  const TarrayD& r = result.residuals;
  const Tvaluerange range = presentrange(r, result.N);
  histogram->setenabled(true, false);
  histogram->setvalues(histbins(r), range.lo, range.hi, histogramendtext(range.lo), histogramendtext(range.hi));

  // heapsort orders in place, so it gets a copy: result.residuals must keep its order, in which
  // residual i belongs to resmeans i.
  TarrayD sorted = r;
  heapsort(result.N, sorted);
  bool init = false;
  // Elements 1 to N / 2 plus the unused index 0: N = 11 gives 5 + 1 = 6.
  TarrayD a(result.N / 2 + 1);
  double w = 0, pw = 1;
  shapirowilk(init, sorted, result.N, result.N, result.N / 2, a, w, pw, 0);
  WLabel->setText(statistictext(w, 4));
  pLabel->setText(statistictext(pw, 4));
}

// The grids of the analysis of variance are emptied, so that neither they nor
// "Copy" show results of earlier samples.
void TanovaForm::showanovafailure() {
  anova_HTMLText->setmarkup(QStringLiteral("ANOVA failed"));
  histogram->setenabled(false, false);
  WLabel->setText(QStringLiteral("N/A"));
  pLabel->setText(QStringLiteral("N/A"));
  emptypairgrid(*effectGrid, names);
  emptypairgrid(*tukeyGrid, names);
}

// Cell (row i, column j): the multiple-t interval of m_i - m_j, marked when it
// leaves out 0.
void TanovaForm::filleffects() {
  if (!anovaOK) return;
  Tgrid& g = *effectGrid;
  const std::int32_t k = result.k;
  g.beginupdate();
  setpairgridheads(g, names);
  g.clearcells(1, 1, k, k);
  for (std::int32_t i = 1; i <= k; ++i)
    for (std::int32_t j = 1; j <= k; ++j) {
      // Grid calls take the column first, so group i is the row. Each cell is reset to plain, or a
      // mark from earlier samples would stay.
      g.setcellcolor(j, i, plaincolor);
      if (i == j) continue;
      const double lo = result.efflo[i][j], hi = result.effhi[i][j];
      g.setcell(j, i, statistictext(lo, 4) + QStringLiteral("; ") + statistictext(hi, 4));
      // Ends of opposite sign give a negative product: -1.2 and 0.5 give -0.6, no mark; 0.3 and
      // 1.1 give 0.33, marked.
      if (!(lo * hi < 0)) g.setcellcolor(j, i, significantcolor);
    }
  g.endupdate();
}

void TanovaForm::filltukey() {
  if (!anovaOK) return;
  filltukeygrid(*tukeyGrid, names, result.tukeyq,
                tukeyCombo->currentIndex() == 0 ? result.lundP : result.copenhaverP);
}

void TanovaForm::fillmannwhit() {
  // Tests columns, not anovaOK: the rank tests are also shown when the analysis of variance
  // refused the samples. Before the first run there is nothing to fill.
  if (!columns) return;
  Tpairgridformat format;
  format.statprecision = 6;
  fillpairwisegrid(*mannwhitGrid, names, ranks.mannwhitney, mannwhitCombo->currentIndex(), format);
}

void TanovaForm::filldunns() {
  if (columns) fillpairwisegrid(*dunnsGrid, names, ranks.dunn, dunnsCombo->currentIndex());
}

void TanovaForm::columnsplot() {
  // The graph is made once and kept. Its callback is this method, so a redraw asked for by the
  // graph rebuilds the plot from the current controls.
  if (!grc) {
    grc = newboxgraph(*residualBox, this, [this] { columnsplot(); });
    grc->axes = true;
  }
  if (!anovaOK) {
    // Nothing to draw: the bitmap is cleared rather than left showing earlier samples.
    cleargraph(*grc);
    updatescale(*grc);
    plot(*grc);
    residualBox->update();
    return;
  }
  // The combo box order must match Tresidualplot: index 0 is normal probability, 1 residuals
  // against means, 2 histogram.
  const auto type = static_cast<Tresidualplot>(plotTypeCombo->currentIndex());
  histogram->setenabled(type == residualhistogram, true);
  Tresidualhistogram h;
  h.bins = histogram->binsSpin->value();
  h.start = histogram->startbin;
  h.end = histogram->endbin;
  h.normal = histogram->normalCheck->isChecked();
  h.kernel = histogram->kernelCheck->isChecked();
  const QStringList warnings =
      residualplot(*grc, result.residuals, result.resmeans, type, histogram->flipCheck->isChecked(), h);
  residualBox->update();
  for (const QString& warning : warnings) dialogs().showerror(warning);
}

}  // namespace vemra
