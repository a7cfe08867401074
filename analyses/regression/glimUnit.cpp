/*
 * Fits a generalized linear model of the second selected column on the first, with an optional
 * third column of trial counts, and shows its statistics and curve. execute takes newly fetched
 * columns and compute refits the stored sample; both go through startfit, which checks the sample
 * and hands the fit to a background task. The stored columns, sample, model and fit are replaced
 * only after an accepted fit, so columnsplot can redraw from them at an option change without
 * fitting again.
 */
#include "glimUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/builders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/descriptive.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>
#include <plots/rowattributes.h>

#include "glmtexts.h"

namespace vemra {

namespace {

constexpr int glimcurvepoints = 100;

}  // namespace

TglimForm::TglimForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Generalized linear model"), QSize(381, 345),
                              QStringLiteral("glm-model.html")),
            [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  resize(541, 409);
  distribCombo = addcombo(frame.optionsColumn, QStringLiteral("Distribution"));
  distribCombo->addItems(
      {QStringLiteral("Normal"), QStringLiteral("Gamma"), QStringLiteral("Binomial"), QStringLiteral("Poisson")});
  linkCombo = addcombo(frame.optionsColumn, QStringLiteral("Link function"));
  linkCombo->addItems(
      {QStringLiteral("Identity"), QStringLiteral("Reciprocal"), QStringLiteral("Log"), QStringLiteral("Logit")});
  labelsCheck = frame.addoption(QStringLiteral("Labels"));
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  frame.optionsColumn->addStretch();
  stats_HTMLText = frame.results->addtext(QStringLiteral("Statistics"));
  stats_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  // The fit reads the distribution and the link; each choice refits.
  busy = addframebusystate(this, frame, {distribCombo, linkCombo});
  task = new Tbackgroundtask(busy);

  // compute reads the combos when it runs, not when the signal arrives, so a refit put off by
  // whenidle uses the choices standing at that moment.
  for (QComboBox* combo : {distribCombo, linkCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { compute(); }); });
}

// Packs the rows without a missing value in the selected columns into d at 1..N, and returns the
// refusal's text or an empty string. With rows 1, 2, 4 and 5 of 5 complete, N is 4 and d.x[3]
// comes from row 4.
QString TglimForm::glmdata(const Tcolumns& c, Tglmdata& d) const {
  if (c.numcolumns != 2 && c.numcolumns != 3) return QStringLiteral("Two or three columns must be selected");
  const Tcolumn& x = *c.columnlist[0];
  const bool trials = c.numcolumns == 3;
  const Tcolumn& y = *c.columnlist[1];
  std::vector<std::int32_t> rows;
  for (std::int32_t i = 1; i <= x.nall; ++i)
    if (!ismissing(x.vec[i]) && !ismissing(y.vec[i]) && (!trials || !ismissing(c.columnlist[2]->vec[i])))
      rows.push_back(i);
  if (rows.size() < 3) return QStringLiteral("At least 3 value pairs must be given");
  d.N = static_cast<std::int32_t>(rows.size());
  d.x.setlength(d.N + 1);
  d.y.setlength(d.N + 1);
  d.trials.setlength(d.N + 1);
  for (std::int32_t k = 1; k <= d.N; ++k) {
    const std::int32_t i = rows[static_cast<std::size_t>(k - 1)];
    d.x[k] = x.vec[i];
    d.y[k] = y.vec[i];
    d.trials[k] = trials ? static_cast<std::int32_t>(truncate(c.columnlist[2]->vec[i])) : 1;
  }
  if (equalwithinrounding(d.x, d.N)) return QStringLiteral("All x values are identical");  // 0.3 as 0.1 + 0.2
  return {};
}

void TglimForm::execute() {
  TcolumnsP fresh = fetchrowcolumns(allcolumns);
  if (!fresh) return;
  auto found = std::make_shared<Tglmdata>();
  const QString refusal = glmdata(*fresh, *found);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  startfit(std::move(fresh), std::move(found));
}

// The casts take a combo's index as the enum's value, so the items must keep the enums' order.
// Index -1, no selection, becomes 0.
Tglmmodel TglimForm::chosenmodel() const {
  Tglmmodel m;
  m.family = static_cast<Tglmfamily>(std::max(distribCombo->currentIndex(), 0));
  m.link = m.family == Tglmfamily::binomial ? Tglmlink::logit : static_cast<Tglmlink>(std::max(linkCombo->currentIndex(), 0));
  return m;
}

// The null first argument marks a refit: a refusal then leaves the window open with its previous
// fit. Before the first accepted fit there are no columns and nothing happens.
void TglimForm::compute() {
  if (columns) startfit(nullptr, std::make_shared<const Tglmdata>(data));
}

void TglimForm::startfit(std::shared_ptr<const Tcolumns> fresh, std::shared_ptr<const Tglmdata> sample) {
  const Tglmmodel chosen = chosenmodel();
  if (chosen.family == Tglmfamily::binomial) {
    // The window's own switch to "Logit" starts no second fit.
    const QSignalBlocker quiet(linkCombo);
    linkCombo->setCurrentIndex(static_cast<int>(Tglmlink::logit));
  }
  const QString refusal = glmdomaincheck(*sample, chosen);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    if (fresh) close();
    return;
  }
  // The fit works on its captured sample and model alone, so it does not depend on members that
  // the window may read meanwhile.
  task->start([sample, chosen] { return glmfit(*sample, chosen); },
              [this, fresh, sample, chosen](const Tglmfit& found) {
                if (!showrunboxes({}, found.refusal)) {
                  if (fresh) busy->whenidle([this] { close(); });
                  return;
                }
                if (fresh) {
                  columns = fresh;
                  data = *sample;
                  // The arrays are 1-based, so the range ends one past element N. Refits keep
                  // these limits because their sample is the same.
                  minx = *std::min_element(&data.x[1], &data.x[1] + data.N);
                  maxx = *std::max_element(&data.x[1], &data.x[1] + data.N);
                }
                model = chosen;
                fit = found;
                fitted = true;
                stats_HTMLText->setmarkup(glmtext(fit, model, decimalseparator()));
                columnsplot();
                if (fresh) frame.showwindow();
              });
}

void TglimForm::columnsplot() {
  if (!fitted) return;
  const bool flip = flipCheck->isChecked();
  const Tcolumn& x = *columns->columnlist[0];
  const Tcolumn& y = *columns->columnlist[1];
  grcontext& g = frame.startgraph();
  // Only the labels are swapped here; the plotting calls get x and y in their usual order and the
  // flip flag.
  g.xlabeltext = flip ? y.name : x.name;
  g.ylabeltext = flip ? x.name : y.name;
  g.title = glmtitle(fit, model.link, decimalseparator());
  updatescale(g);
  const Trowattributes rows = rowattributes(*columns, x);
  plotsymbols(g, x.vec, y.vec, 1, rows.symbols, rows.names, rows.colors, flip);
  plotrowlabels(g, x.vec, y.vec, claBlue, rows.names, labelsCheck->isChecked(), flip);
  TarrayD cx(glimcurvepoints + 1), cy(glimcurvepoints + 1);
  for (int k = 1; k <= glimcurvepoints; ++k) {
    // Both ends are included: with minx 0 and maxx 198, k = 1 gives 0, k = 2 gives 2 and k = 100
    // gives 198. The 1.0 keeps the division from being an integer one.
    cx[k] = (k - 1.0) / (glimcurvepoints - 1) * (maxx - minx) + minx;
    cy[k] = model.linkinvfun(fit.b + fit.a * cx[k]);
  }
  addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, flip, -1);
  autoscale(g, true, true);
  frame.endgraph();
}

}  // namespace vemra
