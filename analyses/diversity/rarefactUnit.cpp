#include "rarefactUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "countlimits.h"
#include "rarefactframe.h"

namespace vemra {
namespace {

// Why a plot has no data, in lines short enough for the plot's frame: a
// sample whose counts of at least 1 sum to less than the step of the
// subsample sizes has no rows. Without "Plot for smallest N" that is the
// chosen sample (below a step above 1) or, with a step of 1, every sample.
QString rarefactnodata(std::int64_t step, bool common) {
  const QString fewer = step == 1 ? QStringLiteral("no individuals\n(counts of 1 or more)")
                                  : QStringLiteral("fewer individuals\nthan the step of %1").arg(step);
  if (common) return QStringLiteral("No size common to all samples:\na sample has ") + fewer;
  return step == 1 ? QStringLiteral("No individuals to rarefy\n(counts of 1 or more)")
                   : QStringLiteral("The sample has ") + fewer;
}

// The plotted value of row k of sample i by the index chosen (the position
// in "Index").
double rarefactvalue(const Trarefaction& r, int index, std::int32_t k, std::int32_t i) {
  switch (index) {
    case 1:
      return r.hrfv[k][i];
    case 2:
      return r.drfv[k][i];
    case 3:
      return std::log(r.hrfv[k][i]);
    default:
      return r.rfv[k][i];
  }
}

// SE of row k of sample i by the confidence chosen (the position in "95%
// confidence"; 0 for "None").
double rarefactse(const Trarefaction& r, int confidence, std::int32_t k, std::int32_t i) {
  switch (confidence) {
    case 1:
      return r.sdv[k][i];
    case 2:
      return r.sdvopen[k][i];
    default:
      return 0;
  }
}

// The "Numbers" table of the results with the index, confidence and
// standard errors chosen; made on the run for a new result, where its many
// cells take their time, and on the interface thread when an option changes.
Tpreparedgrid rarefactgrid(const Trarefaction& r, const QStringList& names, const Trarefactview& view) {
  const std::int32_t M = r.M, K = r.K;
  const bool se = view.sigmas != 2 && view.confidence != 0;
  const bool twosigma = view.sigmas == 1;
  const auto number = [&view](double x) { return generalfloattext(x, 6, 2, view.separator); };
  Tpreparedgrid grid = prepareresultgrid();
  grid->setcolcount(se ? 2 * M + 1 : M + 1);
  grid->setrowcount(K + 1);
  grid->setcell(0, 0, QStringLiteral("Samp size"));
  for (std::int32_t k = 1; k <= K; ++k) grid->setcell(0, k, QString::number(r.nv[k]));
  for (std::int32_t i = 1; i <= M; ++i) {
    const int c = se ? 2 * i - 1 : i;
    grid->setcell(c, 0, names[i - 1]);
    if (se) grid->setcell(c + 1, 0, twosigma ? QStringLiteral("Std.err 2s") : QStringLiteral("Std.err 1s"));
    for (std::int32_t k = 1; k <= r.veclens[i]; ++k) {
      grid->setcell(c, k, number(rarefactvalue(r, view.index, k, i)));
      if (se) grid->setcell(c + 1, k, number(rarefactse(r, view.confidence, k, i) * (twosigma ? 2 : 1)));
    }
  }
  return grid;
}

// What a run hands back: the results and their table for the options taken
// when it started.
struct Trarefactrun {
  Trarefaction result;
  Tpreparedgrid table;
  Trarefactview view;
};

}  // namespace

TrarefactForm::TrarefactForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this, rarefactframetraits(QStringLiteral("Individual rarefaction"), QStringLiteral("rarefaction.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.filledpoly = true;
          }) {
  QVBoxLayout* panel = frame.optionsColumn;
  sampleCombo = addcombo(panel, QStringLiteral("Sample"), {QStringLiteral("All")});
  indexCombo = addcombo(panel, QStringLiteral("Index"),
                        {QStringLiteral("Richness S"), QStringLiteral("Shannon exp(H)"), QStringLiteral("Simpson 1/D"),
                         QStringLiteral("Shannon H")});
  confCombo = addcombo(panel, QStringLiteral("95% confidence"),
                       {QStringLiteral("None"), QStringLiteral("Conditional"), QStringLiteral("Unconditional")}, 1);
  oneNCheck = addcheck(panel, QStringLiteral("Plot for smallest N"));
  onestepCheck = addcheck(panel, QStringLiteral("Step by one"));
  panel->addStretch();

  gridCombo = addsigmagrid(frame, rarefactionGrid);

  setdisplayonly({sampleCombo, indexCombo, confCombo, oneNCheck});
  busy = addframebusystate(this, frame, {onestepCheck});
  task = new Tbackgroundtask(busy);

  connect(onestepCheck, &QCheckBox::toggled, this, [this] { onestepCheckChange(); });
  connect(oneNCheck, &QCheckBox::toggled, this, [this] { oneNCheckChange(); });
  connect(sampleCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (computed) columnsplot();
  });
  connect(confCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (!computed) return;
    columnsplot();
    fillgrid();
  });
  connect(gridCombo, &QComboBox::currentIndexChanged, this, [this] { fillgrid(); });
  connect(indexCombo, &QComboBox::currentIndexChanged, this, [this] { indexComboChange(); });
}

TrarefactForm::~TrarefactForm() { delete task; }

bool TrarefactForm::acceptable(const Tmyarray& a) const {
  // Counts of any size give a large size instead of an overflow.
  const auto nmax = static_cast<std::int64_t>(std::min(largestsample(a.arr, a.numrows, a.numcolumns), 9e18));
  const std::int64_t rows = nmax / (onestepCheck->isChecked() ? 1 : rarefactionstep(nmax));
  if (nmax > std::numeric_limits<std::int32_t>::max() || rows * (2 * a.numcolumns + 1) > maxresultcells) {
    dialogs().showerror(QString::fromLatin1(resulttoolargetext));
    return false;
  }
  return true;
}

void TrarefactForm::start(const Tmyarray& a, const std::function<void(Trarefaction&)>& handback,
                          const std::function<void()>& stopped) {
  task->startreporting(
      [counts = a.arr, taxa = a.numrows, samples = a.numcolumns, names = a.colnames, view = currentview(),
       stepbyone = onestepCheck->isChecked()](const Tbackgroundtask::Treporter& reporter) {
        Trarefactrun run;
        run.result = rarefaction(
            counts, taxa, samples, stepbyone, true, [&reporter](int percent) { reporter.progress(percent); },
            [&reporter] { reporter.check(); });
        run.table = rarefactgrid(run.result, names, view);
        run.view = view;
        return run;
      },
      [this, handback](Trarefactrun& run) {
        handback(run.result);
        // Options changed during the run ask for the table anew.
        if (run.view == currentview())
          showprepared(*rarefactionGrid, *run.table);
        else
          fillgrid();
      },
      stopped);
}

Trarefactview TrarefactForm::currentview() const {
  return {indexCombo->currentIndex(), confCombo->currentIndex(), gridCombo->currentIndex(), decimalseparator()};
}

void TrarefactForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numrows <= 2 ? QStringLiteral("More than two rows must be given") : QString();
  });
  if (!fresh || !acceptable(*fresh)) return;
  frame.showwindow();
  auto selection = std::make_shared<TmyarrayP>(std::move(fresh));
  start(**selection, [this, selection](Trarefaction& found) { takeselection(std::move(*selection), found); });
}

void TrarefactForm::takeselection(TmyarrayP fresh, Trarefaction& found) {
  arr = std::move(fresh);
  result = std::move(found);
  computed = false;
  {
    const QSignalBlocker block(sampleCombo);
    sampleCombo->clear();
    sampleCombo->addItem(QStringLiteral("All"));
    sampleCombo->addItems(arr->colnames);
    sampleCombo->setCurrentIndex(0);
  }
  {
    const QSignalBlocker block(oneNCheck);
    if (arr->numcolumns == 1) oneNCheck->setChecked(false);
    oneNCheck->setEnabled(arr->numcolumns > 1);
  }
  sampleCombo->setEnabled(!oneNCheck->isChecked());
  computed = true;
  columnsplot();
  frame.showwindow();
}

bool TrarefactForm::compute() {
  if (!arr || busy->processing() || !acceptable(*arr)) return false;
  start(
      *arr,
      [this](Trarefaction& found) {
        result = std::move(found);
        computed = true;
        columnsplot();
      },
      [this] { keepstep(); });
  return true;
}

// Only a toggle of the box starts a computation of the held selection, so
// toggling it back restores the step of the results shown.
void TrarefactForm::keepstep() {
  const QSignalBlocker block(onestepCheck);
  onestepCheck->setChecked(!onestepCheck->isChecked());
}

// A step that the selection refuses stays chosen, and no table or curves of
// the other step stay beside its message.
void TrarefactForm::onestepCheckChange() {
  if (compute() || !arr) return;
  computed = false;
  rarefactionGrid->setrowcount(1);
  rarefactionGrid->clearcells(0, 0, rarefactionGrid->colcount() - 1, 0);
  frame.plotBox->blank();
}

void TrarefactForm::oneNCheckChange() {
  sampleCombo->setEnabled(!oneNCheck->isChecked());
  if (computed) columnsplot();
}

void TrarefactForm::indexComboChange() {
  if (computed) {
    columnsplot();
    fillgrid();
  }
  const bool richness = indexCombo->currentIndex() == 0;
  if (!richness) {
    confCombo->setCurrentIndex(0);
    gridCombo->setCurrentIndex(2);
  }
  confCombo->setEnabled(richness);
  gridCombo->setEnabled(richness);
}

double TrarefactForm::indexvalue(std::int32_t k, std::int32_t i) const {
  return rarefactvalue(result, indexCombo->currentIndex(), k, i);
}

double TrarefactForm::standarderror(std::int32_t k, std::int32_t i) const {
  return rarefactse(result, confCombo->currentIndex(), k, i);
}

void TrarefactForm::columnsplot() {
  if (!computed) return;
  grcontext& g = frame.startgraph();
  static const char* const indextitles[] = {"", "Shannon exp(H)", "Simpson 1/D", "Shannon H"};
  const int index = indexCombo->currentIndex();
  if (index == 0)
    g.ylabeltext =
        confCombo->currentIndex() == 0 ? QStringLiteral("Taxa S") : QStringLiteral("Taxa S (95% confidence)");
  else
    g.ylabeltext = QString::fromLatin1(indextitles[index]);
  const bool common = oneNCheck->isChecked();
  const bool drawn = common ? smallestNplot(g) : curvesplot(g);
  frame.plotBox->hint = drawn ? QString() : rarefactnodata(result.step, common);
  frame.endgraph();
}

// Every sample at the largest size they all reach, the sample names on x.
bool TrarefactForm::smallestNplot(grcontext& g) {
  const std::int32_t M = result.M, k = result.smallestindx;
  g.xlabels = true;
  g.xlabelstringlist = arr->colnames;
  g.M = M;
  g.xlabeltext.clear();
  g.title.clear();
  updatescale(g);
  if (k == 0) return false;  // a sample smaller than the step: no common size
  g.title = QStringLiteral("Rarefaction to N=") + QString::number(result.nv[k]);
  updatescale(g);
  TarrayD v(M + 1);
  const bool limits = indexCombo->currentIndex() == 0 && confCombo->currentIndex() != 0;
  for (std::int32_t i = 1; i <= M; ++i) {
    v[i] = indexvalue(k, i);
    const double se = standarderror(k, i);
    if (limits && se != 0) addvertbarline(g, v[i] - 1.96 * se, v[i] + 1.96 * se, i, 0, claBlack, TStrokeDash::Solid);
  }
  plotindex(g, v, 1, claBlack, false);
  plotvectorline(g, v, 1, claBlack, TStrokeDash::Solid, false, -1);
  autoscale(g, true, true);
  setaxisrange(g, false, 0, M + 1);
  return true;
}

// The curves of the chosen sample or of all, with their bands.
bool TrarefactForm::curvesplot(grcontext& g) {
  g.xlabels = false;
  g.xlabeltext = QStringLiteral("Specimens");
  const std::int32_t M = result.M, chosen = sampleCombo->currentIndex();
  g.title = chosen > 0 ? arr->colnames[chosen - 1] : QString();
  updatescale(g);
  TarrayCol palette;
  grouppalette(palette, M, g.discretecolorscheme);
  const std::int32_t first = chosen > 0 ? chosen : 1, last = chosen > 0 ? chosen : M;
  const bool single = first == last;
  const bool limits = indexCombo->currentIndex() == 0 && confCombo->currentIndex() != 0;
  bool drawn = false;
  for (std::int32_t i = first; i <= last; ++i) {
    const std::int32_t n = result.veclens[i];
    if (n == 0) continue;
    TarrayD x(n + 1), y(n + 1), lo(n + 1), hi(n + 1);
    for (std::int32_t k = 1; k <= n; ++k) {
      x[k] = result.nv[k];
      y[k] = indexvalue(k, i);
      const double se = standarderror(k, i);
      lo[k] = y[k] - 1.96 * se;
      hi[k] = y[k] + 1.96 * se;
    }
    const TalphaColor curve = single ? claRed : palette[i - 1], band = single ? claBlue : palette[i - 1];
    addpolyline(g, x, y, 2, curve, TStrokeDash::Solid, false, -1);
    if (limits) addband(g, x, lo, hi, band, band);
    if (!single) addtext(g, x[n] - 1, y[n], 1, claBlue, arr->colnames[i - 1], true);
    drawn = true;
  }
  if (drawn) autoscale(g, false, true);
  return drawn;
}

void TrarefactForm::fillgrid() {
  if (computed) showprepared(*rarefactionGrid, *rarefactgrid(result, arr->colnames, currentview()));
}

}  // namespace vemra
