/*
 * Turns an accepted selection into analogue reconstructions in two background runs and shows what
 * they yield. execute checks the selection, splits its proportions into modern and downcore arrays
 * and starts newdistance, whose run builds the two dissimilarity matrices, the sorted modern
 * values and the default threshold. compute follows, since it needs those matrices: its run yields
 * the estimates and the semivariogram's start. Each run works on captured values and returns a
 * struct, which a second lambda moves into the members before the plots and grids read them.
 * Requests from the controls pass through busy->whenidle, so that they do not cut into a run.
 */
#include "MATUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <graph/graphprefUnit.h>
#include <graph/histogram.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

namespace vemra {
namespace {

constexpr TalphaColor matbarcolor = claBlue;
constexpr int matdistancebins = 50;
// Used both for the bins computed in the run and for semitab.numbins afterwards, so that the bins
// and the count held by the tab agree.
constexpr int semistartbins = 10;

// The number an edit held within lo..hi, or fallback when it held none.
double matreadnumber(const QString& text, double lo, double hi, double fallback) {
  // A number out of range is moved to the nearest bound: with bounds 0 and 10000, 20000 gives
  // 10000. Text without a number gives the fallback, for which compute passes the option's
  // previous value.
  double v = 0;
  return editnumber(text, v) ? std::clamp(v, lo, hi) : fallback;
}

// The dissimilarities of a run: modern by modern, their sorted values, and
// downcore by modern.
struct Tmatdistances {
  // Held by shared pointer so that a run can capture a matrix without copying its cells, and keeps
  // it alive even if the window's pointer is replaced.
  std::shared_ptr<const TarrayDD> moddist;
  TarrayD sorted;
  std::shared_ptr<const TarrayDD> crossdist;
};

// The estimates of a run, modern (leave-one-out) and downcore, and the
// semivariogram's pairs, bins and starting model.
struct Tmatestimates {
  TarrayD modern, downcore;
  Tsemipairs pairs;
  Tsemibins bins;
  Tsemiparameters start;
};

}  // namespace

TMATForm::TMATForm(QWidget* owner)
    : QWidget(owner, Qt::Window), semitab(this, QSize(469, 416), 1000000) {
  // The window is deleted when it closes, so it must be created with new and a pointer to it must
  // not be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Modern Analog Technique"));
  resize(760, 560);

  results = new Tresultarea(this);
  plottab = calibrationplotpage(this);
  QVBoxLayout* c = plottab.column;
  // compute casts the index of this list to Tmatweighting, so the order of the entries must follow
  // the enumerators.
  weightCombo = addcombo(
      c, QStringLiteral("Weighting"),
      {QStringLiteral("Equal"), QStringLiteral("Inverse dissimilarity"), QStringLiteral("Inverse rank")});
  // The order here must follow Tmatmeasure, because newdistance casts the index to it and the
  // starting entry is chosen by the enumerator's value.
  corrCombo = addcombo(c, QStringLiteral("Dissimilarity measure"),
                       {QStringLiteral("Manhattan"), QStringLiteral("Squared Euclidean"),
                        QStringLiteral("Squared cosine"), QStringLiteral("Canberra"),
                        QStringLiteral("Sqrd std Euclidean"), QStringLiteral("Squared chord"),
                        QStringLiteral("Squared chi2"), QStringLiteral("Bray-Curtis")},
                       static_cast<int>(Tmatmeasure::sqrdchord));
  distNumber = addedit(c, QStringLiteral("Dist. thresh.:"));
  NanaNumber = addspin(c, QStringLiteral("N analogs:"), 1, 10000, 5);
  jumpNumber = addedit(c, QStringLiteral("Jump level:"), QStringLiteral("0"));
  jumpCheck = addcheck(c, QStringLiteral("Jump method"));
  rmsepLabel = addvaluerow(c, QStringLiteral("RMSEP:"));
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  c->addWidget(computeButton);
  graphsetButton1 = new QPushButton(QStringLiteral("Graph settings"));
  c->addWidget(graphsetButton1);
  c->addStretch();
  results->addpage(plottab.page, QStringLiteral("Plot"), [this] { return plottab.box->bitmap; });

  distancesBox = plotpaintbox(this, QSize(469, 416));
  distancesBox->panzoom = false;
  distancesBox->onclick = graphsettings(grc2);
  QVBoxLayout* c2;
  QWidget* distancesPage = plotpage(distancesBox, c2);
  graphsetButton2 = new QPushButton(QStringLiteral("Graph settings"));
  c2->addWidget(graphsetButton2);
  c2->addStretch();
  results->addpage(distancesPage, QStringLiteral("Dissimilarities"), [this] { return distancesBox->bitmap; });
  results->addpage(semitab.page, QStringLiteral("Semivariogram"), [this] { return semitab.PaintBox->bitmap; });
  reconGrid = results->addgrid(QStringLiteral("Reconstructions"));
  crossvalGrid = results->addgrid(QStringLiteral("Cross validation"));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("modern-analog.html"));
  // Needs the controls of both the plot page and the semivariogram tab, so it comes after them;
  // busy in turn takes runoptions.controls(), and task takes busy.
  runoptions = Trunoptions(QList<QWidget*>{corrCombo, weightCombo, distNumber, NanaNumber, jumpNumber, jumpCheck} +
                           semitab.runcontrols());
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, computeButton} + runoptions.controls());
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(graphsetButton1, &QPushButton::clicked, this, graphsettings(grc1));
  connect(graphsetButton2, &QPushButton::clicked, this, graphsettings(grc2));
  // The tab's redraws and fits also wait for the window to be idle, because compute's hand-back
  // replaces the pairs and bins they read.
  semitab.connectcontrols(
      this, [this](std::function<void()> request) { busy->whenidle(std::move(request)); }, [this] { semiplot(); },
      [this] { optimButtonClick(); });
  connect(semitab.graphsetButton, &QPushButton::clicked, this, graphsettings(semitab.grc));
  connect(computeButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { compute(); }); });
  connect(corrCombo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { newdistance(); }); });
  for (QCheckBox* box : plottab.overlays.all())
    connect(box, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { plot(); }); });
}

TMATForm::~TMATForm() {
  freegraph(grc1);
  freegraph(grc2);
}

void TMATForm::execute() {
  // Everything is fetched and checked in locals first; no member changes until both refusals are
  // behind, which is what keeps the earlier selection and its results intact.
  Tcalibrationsplit split;
  TmyarrayP fresh = fetchcalibration(Tcalibrationkind::analogues, split, *this);
  if (!fresh) return;
  // Leave-one-out needs at least one other modern sample to estimate from, and the semivariogram
  // needs a pair.
  if (split.nmod < 2) {
    refusecalibration(QStringLiteral("At least 2 modern samples required"), *this);
    return;
  }
  TarrayDD proportions;
  const QString refusal = matproportions(*fresh, proportions);
  if (!refusal.isEmpty()) {
    refusecalibration(refusal, *this);
    return;
  }
  nmod = split.nmod;
  npal = split.npal;
  // Column 1 holds the environmental variable and the taxa follow, so 21 columns give 20 taxa. The
  // proportions are indexed by taxon from 1, without that column.
  ntax = fresh->numcolumns - 1;
  // One row and one column more than the counts, because the arrays are used from index 1.
  modernarr = TarrayDD(nmod + 1, ntax + 1);
  palarr = TarrayDD(npal + 1, ntax + 1);
  env = TarrayD(nmod + 1);
  for (std::int32_t i = 1; i <= nmod; ++i) {
    env[i] = fresh->arr[i][1];
    for (std::int32_t k = 1; k <= ntax; ++k) modernarr[i][k] = proportions[i][k];
  }
  // The downcore samples follow the modern ones in the proportions: with 30 modern samples, row 1
  // of palarr comes from row 31.
  for (std::int32_t j = 1; j <= npal; ++j)
    for (std::int32_t k = 1; k <= ntax; ++k) palarr[j][k] = proportions[nmod + j][k];
  arr = std::move(fresh);
  // newdistance returns while its run is still going, so compute is passed on as the step to
  // follow rather than called on the next line.
  newdistance([this] { compute(); });
  show();
}

void TMATForm::newdistance(const std::function<void()>& then) {
  if (!arr || busy->processing()) return;
  const Trunoptions::Tsnapshot read = runoptions.take();
  task->start(
      [measure = static_cast<Tmatmeasure>(read.index(corrCombo)), modern = modernarr, downcore = palarr,
       nmod = nmod, npal = npal, ntax = ntax] {
        Tmatdistances found;
        found.moddist = std::make_shared<const TarrayDD>(matdissimilarities(measure, modern, nmod, modern, nmod, ntax));
        // Sorted once here: the default threshold is taken from this list, and plotdistances finds
        // the largest dissimilarity at its end.
        found.sorted = matsorteddistances(*found.moddist, nmod);
        found.crossdist =
            std::make_shared<const TarrayDD>(matdissimilarities(measure, downcore, npal, modern, nmod, ntax));
        return found;
      },
      [this, then, read](Tmatdistances& found) {
        runoptions.show(read);
        moddist = std::move(found.moddist);
        moddist_vec = std::move(found.sorted);
        crossdist = std::move(found.crossdist);
        // Set after runoptions.show, so that the box ends with the new default and not the text
        // the run started from. options.threshold is untouched until compute reads this text, so
        // the estimates use the rounded value: 0.123456 becomes 0.1235.
        distNumber->setText(generalfloattext(matdefaultthreshold(moddist_vec), 4, 2, localedecimalseparator()));
        // What follows once the window is idle again.
        if (then) busy->whenidle(then);
      });
}

void TMATForm::compute() {
  if (!arr) return;
  const Trunoptions::Tsnapshot read = runoptions.take();
  options.weighting = static_cast<Tmatweighting>(read.index(weightCombo));
  options.nretain = read.value(NanaNumber);
  options.jumplevel = matreadnumber(read.text(jumpNumber), 0, 10000, options.jumplevel);
  options.threshold = matreadnumber(read.text(distNumber), 0, 10000, options.threshold);
  options.jump = read.checked(jumpCheck);
  task->start(
      [moddist = moddist, crossdist = crossdist, env = env, nmod = nmod, npal = npal, options = options,
       model = static_cast<Tsemimodel>(read.index(semitab.modelCombo))] {
        Tmatestimates found;
        // The flag leaves each modern sample out of its own analogues; otherwise its zero
        // dissimilarity to itself would make it its own best match. Downcore samples are not among
        // the modern rows, so the next call passes false.
        found.modern = matrecon(*moddist, env, nmod, nmod, true, options);
        found.downcore = matrecon(*crossdist, env, nmod, npal, false, options);
        // Only modern samples enter the pairs, since the environmental variable is known for them
        // alone.
        found.pairs = semipairs(*moddist, env, nmod);
        found.bins = semibins(found.pairs, semistartbins);
        found.start = semistart(found.bins, found.pairs.maxx, model);
        return found;
      },
      [this, read](Tmatestimates& found) {
        runoptions.show(read);
        modreconenv = std::move(found.modern);
        palreconenv = std::move(found.downcore);
        pairs = std::move(found.pairs);
        bins = std::move(found.bins);
        // Each recompute puts the tab back to the starting bins and model parameters, replacing
        // values typed or optimized before.
        semitab.numbins = semistartbins;
        semitab.semi = found.start;
        semishowstart();
        // The root mean square of the leave-one-out errors: errors of 1, -2 and 2 give sqrt(9 /
        // 3), about 1.732. execute has made sure that nmod is at least 2, so the divisor is not
        // zero.
        double ss = 0;
        for (std::int32_t i = 1; i <= nmod; ++i) ss += (modreconenv[i] - env[i]) * (modreconenv[i] - env[i]);
        rmsepLabel->setText(myfloat(std::sqrt(ss / nmod), 4, 2));
        plot();
        plotdistances();
        semiplot();
        fillrecon();
        fillcrossval();
      });
}

void TMATForm::plot() {
  if (!arr) return;
  calibrationplot(plottab, grc1, this, [this] { plot(); }, *arr, env, modreconenv,
                  [](double r2) { return generalfloattext(r2, 4, 2, localedecimalseparator()); });
}

void TMATForm::plotdistances() {
  if (!arr) return;
  // The graph is made at the first drawing and kept, so the axis titles are set once and later
  // drawings do not overwrite changes to them.
  if (!grc2) {
    grc2 = newboxgraph(*distancesBox, this, [this] { plotdistances(); });
    grc2->axes = true;
    grc2->xlabeltext = QStringLiteral("Distance");
    grc2->ylabeltext = QStringLiteral("Frequency");
  }
  grcontext& g = *grc2;
  cleargraph(g);
  g.xlabels = false;
  updatescale(g);
  // The list is sorted, so its last element is the largest dissimilarity. The 50 bins span 0 to
  // that value: a largest value of 1 gives bins 0.02 wide.
  double start = 0, end = moddist_vec[moddist_vec.length() - 1];
  plothistogram(g, moddist_vec, 0, 1, matbarcolor, matdistancebins, start, end, false, false, false, false, false);
  autoscale(g, true, true);
  // Qualified because the member plot() hides the free function of that name.
  vemra::plot(g);
  distancesBox->update();
}

// No test of arr, unlike the plots: this and fillcrossval are called only from compute's
// hand-back, after arr has been set.
void TMATForm::fillrecon() { fillcalibrationrecon(*reconGrid, *arr, nmod, npal, palreconenv, false); }

void TMATForm::fillcrossval() { fillcalibrationcrossval(*crossvalGrid, *arr, nmod, env, modreconenv); }

}  // namespace vemra
