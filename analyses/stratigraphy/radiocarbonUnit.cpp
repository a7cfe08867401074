/*
 * Runs the radiocarbon window from selection to plot. execute checks and stores the selection,
 * recompute waits until no run is active, and calibrate reads the controls and starts a background
 * run. That run works on copies of the options and a shared array: it builds the curve, calibrates
 * the rows and draws the samples into its own list. showcalibration then fills the table and
 * merges that drawing into the graph, and only after the x axis is settled adds the curve and the
 * dating errors, which are both placed from it. Rows of the array count from 1, the sample vector
 * from 0.
 */
#include "radiocarbonUnit.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <iterator>
#include <numbers>
#include <utility>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/polygons.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

constexpr TalphaColor radiocarbonorange = 0xFFFFA500u;

// The graph's title and the full reference of each curve, from the
// citations of the published curve files.
struct Tcurvereference {
  // Read as Latin-1 by showcalibration, so this text has to stay within plain ASCII.
  const char* title;
  // Read as UTF-8 and set as markup, so accented letters and italics work here.
  const char* reference;
};

// Indexed by the integer value of Tcurvename, so the order must stay intcal20, marine20, shcal20;
// reordering either one puts the wrong citation beside a curve.
const Tcurvereference curvereferences[3] = {
    {"IntCal20 (Reimer et al. 2020)",
     "Reimer P, Austin WEN, Bard E, Bayliss A, Blackwell PG, Bronk Ramsey C, Butzin M, Cheng H, Edwards RL, "
     "Friedrich M, Grootes PM, Guilderson TP, Hajdas I, Heaton TJ, Hogg AG, Hughen KA, Kromer B, Manning SW, "
     "Muscheler R, Palmer JG, Pearson C, van der Plicht J, Reimer RW, Richards DA, Scott EM, Southon JR, "
     "Turney CSM, Wacker L, Adolphi F, B\u00fcntgen U, Capano M, Fahrni S, Fogtmann-Schulz A, Friedrich R, "
     "K\u00f6hler P, Kudsk S, Miyake F, Olsen J, Reinig F, Sakamoto M, Sookdeo A, Talamo S. 2020. The IntCal20 "
     "Northern Hemisphere radiocarbon age calibration curve (0-55 cal kBP). <i>Radiocarbon</i> 62. "
     "doi: 10.1017/RDC.2020.41"},
    {"MarineCal20 (Heaton et al. 2020)",
     "Heaton TJ, K\u00f6hler P, Butzin M, Bard E, Reimer RW, Austin WEN, Bronk Ramsey C, Grootes PM, Hughen KA, "
     "Kromer B, Reimer PJ, Adkins J, Burke A, Cook MS, Olsen J, Skinner LC. 2020. Marine20-the marine "
     "radiocarbon age calibration curve (0-55,000 cal BP). <i>Radiocarbon</i> 62. doi: 10.1017/RDC.2020.68"},
    {"SHCal20 (Hogg et al. 2020)",
     "Hogg AG, Heaton TJ, Hua Q, Palmer JG, Turney CSM, Southon J, Bayliss A, Blackwell PG, Boswijk G, "
     "Bronk Ramsey C, Pearson C, Petchey F, Reimer P, Reimer R, Wacker L. 2020. SHCal20 Southern Hemisphere "
     "calibration, 0-55,000 years cal BP. <i>Radiocarbon</i> 62. doi: 10.1017/RDC.2020.59"},
};

// The layout is installed on the box by its constructor, so whatever the caller adds to the
// returned layout appears inside the frame.
QVBoxLayout* radiocarbongroup(QHBoxLayout* row, const QString& caption) {
  auto* box = new QGroupBox(caption);
  row->addWidget(box);
  return new QVBoxLayout(box);
}

// An edit under its caption.
QLineEdit* radiocarbonedit(QVBoxLayout* column, const QString& caption) {
  column->addWidget(new QLabel(caption));
  auto* edit = new QLineEdit(QStringLiteral("0"));
  column->addWidget(edit);
  return edit;
}

// A reservoir edit: 0 for an empty text or "-", the number, or missingvalue
// after the message.
double radiocarbonreservoir(const QLineEdit* edit, const QString& message) {
  const QString text = edit->text().trimmed();
  if (text.isEmpty() || text == QStringLiteral("-")) return 0;
  double value = 0;
  if (editnumber(text, value)) return value;
  dialogs().showerror(message);
  return missingvalue;
}

// The one test for a usable row, shared by the empty-plot message, the vertical scale and the
// dating errors, so that they agree on which rows count.
bool radiocarbonrow(const Tmyarray& a, std::int32_t i) { return calibratable(a.arr[i][1], a.arr[i][2]); }

// Why the plot has nothing to show, empty when some sample calibrated.
QString radiocarbonemptyplot(const Tmyarray& a, const std::vector<Tcalibration>& samples) {
  // The empty text is also the go-ahead: showcalibration draws only when it gets one.
  if (std::any_of(samples.begin(), samples.end(), [](const Tcalibration& c) { return c.hasstats; })) return {};
  // A usable row without statistics means that the ages miss the curve, not that the input is
  // absent, hence the two messages.
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    if (radiocarbonrow(a, i)) return QStringLiteral("No sample calibrates within the range of the curve");
  return QStringLiteral("No row has an age and a 1-sigma above 0");
}

// What the drawing of the samples shows, as the options stood when the run
// started.
struct Tsampledrawing {
  bool levelset = false;     // the intervals of each level, not one 95% interval
  bool confidence = false;   // the intervals as red lines
  bool probability = false;  // the probability density over each age
};

// The samples' intervals, medians and densities on a display list of their
// own, drawn on the run: thousands of densities of thousands of points each
// would hold the interface for seconds.
std::vector<grobject> drawsamples(const Tmyarray& ages, const std::vector<Tcalibration>& samples, Tsampledrawing shown) {
  grcontext g;
  // The densities stand on their measured ages, the tallest 0.4 of the
  // spread of all ages +- 4 sigma divided among the rows.
  double lowest = 0, highest = 0;
  bool any = false;
  for (std::int32_t i = 1; i <= ages.numrows; ++i) {
    if (!radiocarbonrow(ages, i)) continue;
    const double a = ages.arr[i][1], sigma = ages.arr[i][2];
    const double lo = std::min(a - 4 * sigma, a + 4 * sigma), hi = std::max(a - 4 * sigma, a + 4 * sigma);
    // The first usable row replaces the starting zeros; otherwise year 0 would always count in the
    // spread and inflate the scale.
    lowest = any ? std::min(lowest, lo) : lo;
    highest = any ? std::max(highest, hi) : hi;
    any = true;
  }
  // Densities peak at 1, so this is the height of the tallest one in 14C years. Ages 1000 and
  // 2000, both with sigma 50, span 800 to 2200: 0.4 * 1400 / 2 = 280. The divisor counts unusable
  // rows too.
  const double scale = 0.4 * (highest - lowest) / ages.numrows;
  const bool levelset = shown.levelset, conf = shown.confidence;
  for (std::int32_t i = 1; i <= ages.numrows; ++i) {
    const Tcalibration& s = samples[static_cast<std::size_t>(i - 1)];
    // Rows that were not calibrated have no valid median or bounds, so nothing of them may be
    // drawn.
    if (!s.hasstats) continue;
    const double a = ages.arr[i][1];
    // Uses the drawn list rather than intervals, because intervals stops at maxrecordedintervals
    // while the plot shows every piece.
    if (conf && levelset)
      for (const Tcalinterval& v : s.drawn) addline(g, v.lo, a, v.hi, a, 2, claRed, TStrokeDash::Solid, 2);
    if (conf && !levelset) addline(g, s.low, a, s.high, a, 2, claRed, TStrokeDash::Solid, 2);
    // The median mark does not depend on any option, so each calibrated sample leaves at least
    // this on the plot.
    addsymbol(g, s.median, a, 2, QStringLiteral("Plus"), QString(), claBlack);
    if (shown.probability) {
      // Same length as s.x, with position 0 unused as in the grid itself; the polyline pairs the
      // two arrays by position.
      TarrayD y(s.p.length());
      // Density 0 lies on the measured age and the peak lies scale above it: with a = 1000 and
      // scale = 280 the curve tops out at 1280.
      for (std::ptrdiff_t k = 1; k < s.p.length(); ++k) y[k] = a + scale * s.p[k];
      addpolyline(g, s.x, y, 1, claBlue, TStrokeDash::Solid, false, -1);
    }
  }
  return std::move(g.grobjects);
}

// What the run hands back.
struct Tradiocarbonrun {
  // Handed back with the samples so that plotcurve draws the very curve they were calibrated
  // against.
  std::shared_ptr<const Tcalcurve> curve;
  // One element per row of the selection, uncalibrated rows included, so that row k is element k -
  // 1.
  std::vector<Tcalibration> samples;
  std::vector<grobject> drawn;
};

}  // namespace

// Builds the controls but calibrates nothing: arr is still null, and recompute does nothing until
// execute has stored a selection.
TradiocarbonForm::TradiocarbonForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this,
            tabbedframetraits(QStringLiteral("Radiocarbon calibration"), QSize(559, 456),
                              QStringLiteral("radiocarbon.html")),
            [this] { recompute(); },
            [](grcontext& g) {
              g.axes = true;
              g.filledpoly = true;
              g.ylabeltext = QStringLiteral("14C age");
              g.ylabels = false;
            }) {
  resize(729, 522);
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* curve = radiocarbongroup(row, QStringLiteral("Curve"));
  intcal20Radio = addradio(curve, QStringLiteral("IntCal20"), true);
  marinecal20Radio = addradio(curve, QStringLiteral("MarineCal20"));
  shcal20Radio = addradio(curve, QStringLiteral("SHCal20"));
  auto* reservoir = new QVBoxLayout;
  row->addLayout(reservoir);
  deltaREdit = radiocarbonedit(reservoir, QStringLiteral("Delta R:"));
  sigma_deltaREdit = radiocarbonedit(reservoir, QStringLiteral("Delta R sigma:"));
  reservoir->addStretch();
  QVBoxLayout* output = radiocarbongroup(row, QStringLiteral("Output format"));
  bp1950Radio = addradio(output, QStringLiteral("BP 1950"), true);
  bp2kRadio = addradio(output, QStringLiteral("BP 2000"));
  bceRadio = addradio(output, QStringLiteral("+/- CE"));
  QVBoxLayout* ci = radiocarbongroup(row, QStringLiteral("Confidence int"));
  percentileRadio = addradio(ci, QStringLiteral("Percentile"), true);
  levelsetRadio = addradio(ci, QStringLiteral("Level set"));
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  ci->addWidget(computeButton);
  refText = new TmarkupText;
  QFont small = refText->font();
  small.setPointSize(10);
  refText->setFont(small);
  refText->setMinimumWidth(180);
  refText->setMaximumHeight(130);
  row->addWidget(refText, 1);
  calibrationGrid = frame.results->addgrid(QStringLiteral("Calibration"), panel, true);

  gaussCheck = frame.addoption(QStringLiteral("Dating error"), true);
  curveCheck = frame.addoption(QStringLiteral("Calibration curve"), true);
  confCheck = frame.addoption(QStringLiteral("Confidence intervals"), true);
  probCheck = frame.addoption(QStringLiteral("Probabilities"), true);
  frame.optionsColumn->addStretch();
  frame.plottablast();

  // Qt emits toggled for the button switched off as well as for the one switched on, so one choice
  // can call this twice; the handler only re-reads the state, so repeating it does no harm. A new
  // curve is not calibrated here, that waits for a recompute.
  for (QRadioButton* radio : {intcal20Radio, marinecal20Radio, shcal20Radio})
    connect(radio, &QRadioButton::toggled, this, [this] { intcal20RadioChange(); });
  connect(computeButton, &QPushButton::clicked, this, [this] { recompute(); });
  // The reservoir edits stay as the curve sets them: the run has read them.
  busy = addframebusystate(this, frame,
                           {intcal20Radio, marinecal20Radio, shcal20Radio, bp1950Radio, bp2kRadio, bceRadio,
                            percentileRadio, levelsetRadio, computeButton});
  // The task takes the busy state, so busy has to exist first.
  task = new Tbackgroundtask(busy);
  // No toggle has been seen since the connections were made, so the edits are brought in line with
  // the initial curve by hand.
  intcal20RadioChange();
}

// IntCal20 is the fallback when neither other button is checked.
Tcurvename TradiocarbonForm::curvename() const {
  if (marinecal20Radio->isChecked()) return Tcurvename::marine20;
  return shcal20Radio->isChecked() ? Tcurvename::shcal20 : Tcurvename::intcal20;
}

Tcaloutput TradiocarbonForm::outputformat() const {
  if (bp2kRadio->isChecked()) return Tcaloutput::bp2000;
  return bceRadio->isChecked() ? Tcaloutput::ce : Tcaloutput::bp1950;
}

// Only enables or disables the edits. Their text survives a change of curve, and reservoiroffset
// ignores it while another curve is chosen.
void TradiocarbonForm::intcal20RadioChange() {
  const bool marine = marinecal20Radio->isChecked();
  deltaREdit->setEnabled(marine);
  sigma_deltaREdit->setEnabled(marine);
}

double TradiocarbonForm::get_deltaR() {
  return radiocarbonreservoir(deltaREdit, QStringLiteral("Invalid numerical value for delta R"));
}

double TradiocarbonForm::get_sigma_deltaR() {
  return radiocarbonreservoir(sigma_deltaREdit, QStringLiteral("Invalid numerical value for delta R sigma"));
}

// The second edit is read only when the first is valid, so one call shows at most one message.
// After false, R or sR may hold missingvalue and must not be used.
bool TradiocarbonForm::reservoiroffset(double& R, double& sR) {
  R = sR = 0;
  if (!marinecal20Radio->isChecked()) return true;
  R = get_deltaR();
  if (ismissing(R)) return false;
  sR = get_sigma_deltaR();
  return !ismissing(sR);
}

void TradiocarbonForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  if (fresh->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns required (14C ages and 1-sigma)"));
    return;
  }
  intcal20RadioChange();
  double R = 0, sR = 0;
  // calibrate reads the offset again, but testing it here lets a bad edit stop the call before arr
  // is replaced.
  if (!reservoiroffset(R, sR)) return;
  // From here on the table and plot refer to the new selection; every refusal above leaves the old
  // one in place.
  arr = std::move(fresh);
  recompute();
  frame.showwindow();
}

// A change of a plot option during a run recomputes once the run is over.
void TradiocarbonForm::recompute() {
  // The options are read when calibrate starts, not when it is asked for, so a delayed run uses
  // the latest settings.
  if (arr) busy->whenidle([this] { calibrate(); });
}

void TradiocarbonForm::calibrate() {
  double R = 0, sR = 0;
  if (!reservoiroffset(R, sR)) return;
  // Widgets are read here, before the task starts; the run itself receives plain values and never
  // touches a control.
  const Tsampledrawing shown{levelsetRadio->isChecked(), confCheck->isChecked(), probCheck->isChecked()};
  task->start(
      [selection = arr, name = curvename(), output = outputformat(), R, sR, shown] {
        Tradiocarbonrun run;
        run.curve = std::make_shared<const Tcalcurve>(name);
        run.samples = calibratesamples(*run.curve, selection->arr, selection->numrows, R, sR, output);
        run.drawn = drawsamples(*selection, run.samples, shown);
        return run;
      },
      [this](Tradiocarbonrun& run) { showcalibration(*run.curve, run.samples, run.drawn); });
}

// The options the run read stay disabled until its hand-back.
void TradiocarbonForm::showcalibration(const Tcalcurve& curve, const std::vector<Tcalibration>& samples,
                                       std::vector<grobject>& drawn) {
  const Tcaloutput output = outputformat();
  const auto which = static_cast<int>(curvename());
  grcontext& g = frame.startgraph();
  g.title = QLatin1String(curvereferences[which].title);
  refText->setmarkup(QString::fromUtf8(curvereferences[which].reference));
  g.xlabeltext = output == Tcaloutput::bp1950   ? QStringLiteral("cal BP 1950")
                 : output == Tcaloutput::bp2000 ? QStringLiteral("cal BP 2000")
                                                : QStringLiteral("cal CE/BCE");
  // Abscissae in the BP formats are negative years, so time runs from left to right; CE years
  // carry a sign that has to stay visible.
  g.absolutex = output != Tcaloutput::ce;
  updatescale(g);
  // Filled before the test for an empty plot, so the table lists the rows even when nothing
  // calibrated.
  fillgrid(samples);
  // Without a calibrated sample (none given, or every age beyond the
  // curve) there is nothing to scale the plot to: it stays empty and says why.
  frame.plotBox->hint = radiocarbonemptyplot(*arr, samples);
  if (!frame.plotBox->hint.isEmpty()) {
    frame.endgraph();
    return;
  }
  // Moves the objects out of the run's list, which is not used again.
  g.grobjects.insert(g.grobjects.end(), std::make_move_iterator(drawn.begin()), std::make_move_iterator(drawn.end()));
  // At this point the graph holds only the samples, so they alone set the x range; the curve and
  // the dating errors are laid out from that range afterwards.
  autoscale(g, true, true);
  const double xend = output == Tcaloutput::ce ? 2000 : 0;
  // Autoscaling may run past the present, so the axis is cut at 0 in the BP formats and at 2000 in
  // CE.
  if (g.xscaleend > xend) g.xscaleend = xend;
  updatescale(g);
  if (curveCheck->isChecked()) plotcurve(g, curve);
  if (gaussCheck->isChecked()) plotdatingerrors(g);
  // plotdatingerrors may have widened the y range, so the scale is updated once more before the
  // graph is closed.
  updatescale(g);
  frame.endgraph();
}

void TradiocarbonForm::fillgrid(const std::vector<Tcalibration>& samples) {
  Tgrid& t = *calibrationGrid;
  const bool levelset = levelsetRadio->isChecked();
  // Four leading columns, then three triples of low, high and percent (4 + 3 * 3 = 13), or just
  // the two percentile bounds (4 + 2 = 6).
  const int cols = levelset ? 13 : 6;
  t.beginupdate();
  t.setrowcount(arr->numrows + 1);
  t.setcolcount(cols);
  // A level-set row with fewer than three intervals leaves cells unwritten, so values of an
  // earlier run would show through without this.
  t.clearcells(0, 0, cols - 1, arr->numrows);
  QStringList header = {QString(), QStringLiteral("14C age"), QStringLiteral("cal age, mode"),
                        QStringLiteral("cal age, median")};
  if (levelset) {
    for (int k = 0; k < 3; ++k) header << QStringLiteral("CI lo") << QStringLiteral("CI hi") << QStringLiteral("CI %");
  } else {
    header << QStringLiteral("95% CI low") << QStringLiteral("95% CI hi");
  }
  for (int c = 0; c < cols; ++c) t.setcell(c, 0, header[c]);
  const auto year = [](double v) { return myfloat(v, 5, 2); };
  for (std::int32_t k = 1; k <= arr->numrows; ++k) {
    const Tcalibration& s = samples[static_cast<std::size_t>(k - 1)];
    t.setcell(0, k, arr->rownames.value(k - 1));
    if (!ismissing(arr->arr[k][1])) t.setcell(1, k, myfloat(arr->arr[k][1], 6, 2));
    // Covers uncalibrated rows too, whose list stays empty; in the level-set layout the columns
    // after 5 remain blank.
    if (s.intervals.empty()) {
      for (int c = 2; c <= 5; ++c) t.setcell(c, k, QStringLiteral("NA"));
      continue;
    }
    t.setcell(2, k, year(s.shownmode));
    t.setcell(3, k, year(s.shownmedian));
    if (!levelset) {
      t.setcell(4, k, year(s.shownlow));
      t.setcell(5, k, year(s.shownhigh));
      continue;
    }
    for (int r = 0; r < s.nranked; ++r) {
      // Interval r starts at column 4 + 3 * r, so the second fills columns 7 to 9 and the third 10
      // to 12.
      t.setcell(4 + 3 * r, k, year(s.ranked[r].lo));
      t.setcell(5 + 3 * r, k, year(s.ranked[r].hi));
      t.setcell(6 + 3 * r, k, myfloat(s.ranked[r].percent, 4, 2));
    }
    // A lone interval is the whole 95 % region, so its nominal level replaces the summed share,
    // which whole-year steps and the root's tolerance can shift slightly.
    if (s.intervals.size() == 1) t.setcell(6, k, QStringLiteral("95"));
  }
  if (auto* view = qobject_cast<TgridView*>(t.parent())) view->widentoheaders();
  t.endupdate();
}

void TradiocarbonForm::plotcurve(grcontext& g, const Tcalcurve& curve) {
  const Tcaloutput output = outputformat();
  // 101 points at positions 1 to 101, position 0 unused; wiggles finer than a hundredth of the
  // axis are not resolved.
  TarrayD x(102), y(102);
  for (int u = 1; u <= 101; ++u) {
    x[u] = g.xscalestart + (u - 1) / 100.0 * (g.xscaleend - g.xscalestart);
    // Turns the plot abscissa back into cal BP, the scale g expects: -3000 gives 3000 in BP 1950
    // and 2950 in BP 2000, and -1050 in CE gives 3000.
    const double age = output == Tcaloutput::bp1950   ? -x[u]
                       : output == Tcaloutput::bp2000 ? -(x[u] + 50)
                                                      : -(x[u] - 1950);
    double sigma = 0;
    y[u] = curve.g(age, sigma);
  }
  addpolyline(g, x, y, 1, radiocarbonorange, TStrokeDash::Solid, false, -1);
}

void TradiocarbonForm::plotdatingerrors(grcontext& g) {
  // Each error as a Gaussian hanging from the left edge, at most a tenth of
  // the plot's width, over a -+ 4 sigma; the y range takes in a -+ 8 sigma.
  for (std::int32_t i = 1; i <= arr->numrows; ++i) {
    // Also keeps sigma above 0, which the divisions below rely on.
    if (!radiocarbonrow(*arr, i)) continue;
    const double a = arr->arr[i][1], sigma = arr->arr[i][2];
    double d[101], q[101], qmax = 0;
    for (int j = 1; j <= 101; ++j) {
      // Runs from -4 sigma at j = 1 through 0 at j = 51 to +4 sigma at j = 101; doubling it below
      // gives the 8 sigma margin of the y range.
      d[j - 1] = 4 * sigma * (j - 51) / 50;
      g.yscalestart = std::min(g.yscalestart, a + 2 * d[j - 1]);
      g.yscaleend = std::max(g.yscaleend, a + 2 * d[j - 1]);
      q[j - 1] = std::exp(-d[j - 1] * d[j - 1] / (2 * sigma * sigma)) / std::sqrt(2 * std::numbers::pi * sigma * sigma);
      qmax = std::max(qmax, q[j - 1]);
    }
    QPolygonF points;
    for (int j = 0; j < 101; ++j)
      points << QPointF(g.xscalestart + 0.1 * (g.xscaleend - g.xscalestart) * q[j] / qmax, a + d[j]);
    grobject& o = addvertices(g, otype::Polygon, points, 2, claGreen);
    // Alpha 0, so only the outline shows and overlapping errors stay readable.
    o.fillColor = 0;
    o.style = TStrokeDash::Solid;
  }
}

}  // namespace vemra
