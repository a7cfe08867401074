/*
 * Runs the continuous wavelet transform of one series and shows it as a scalogram, a table and a
 * curve at one chosen scale. execute(), compute() and computeButtonClick() all lead to start(),
 * which makes the transform and its table on the background task. The hand-back replaces the
 * stored series, settings and result together, then refreshes both plots and the table. The two
 * plot methods read that stored state and start no transform. Scales and the cone are stored in
 * samples and multiplied by the sample interval for display.
 */
#include "waveletUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include <graph/builders.h>
#include <graph/contours.h>
#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/matriximage.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/runboxes.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "onecolumnwindow.h"

namespace vemra {

namespace {

// A transform with its table, or the refusal of a transform too large.
struct Twaveletrun {
  Tscalogram result;
  Tpreparedgrid table;
  // Empty means that result and table are both complete; the text is set when memory runs out
  // while either is being made.
  QString refusal;
};

// The "Numbers" table of the transform: a row per scale (in log2 or linear
// units, with the 5 % level of a power transform), a column per time.
Tpreparedgrid scalogramtable(const Tscalogram& result, bool linear, double interval, QChar separator) {
  const std::int32_t n = result.n, J = result.nscale;
  const bool power = result.power;
  // Column 0 holds the scale. A power transform puts the significance level in column 1 and so
  // moves the times one column to the right.
  const int first = power ? 2 : 1;  // the first time column
  const auto number = [separator](double x, int precision) { return generalfloattext(x, precision, 2, separator); };
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& grid = *table;
  grid.beginupdate();
  grid.setcolcount(first + n);
  grid.setrowcount(J + 1);
  grid.setcell(0, 0, linear ? QStringLiteral("Scale") : QStringLiteral("log2 scale"));
  if (power) grid.setcell(1, 0, QStringLiteral("p=0.05 level"));
  for (std::int32_t i = 1; i <= n; ++i) grid.setcell(first + i - 1, 0, number(i * interval, 6));
  for (std::int32_t k = 1; k <= J; ++k) {
    // The stored scale counts samples: scale 2 at an interval of 0.5 is shown as 1, or as 0 in
    // log2 units.
    const double s = result.scale[k] * interval;
    grid.setcell(0, k, number(linear ? s : std::log2(s), 6));
    if (power) grid.setcell(1, k, number(result.signif[k], 6));
    for (std::int32_t i = 1; i <= n; ++i) grid.setcell(first + i - 1, k, number(result.all[k][i], 5));
  }
  grid.endupdate();
  return table;
}

}  // namespace

TwaveletForm::TwaveletForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Continuous wavelet transform"));
  resize(680, 500);
  results = new Tresultarea(this);
  results->addpage(plotpanel(), QStringLiteral("Plot"), [this] { return scalogramBox->bitmap; });
  scalogramGrid = results->addgrid(QStringLiteral("Numbers"));
  results->addpage(filterpanel(), QStringLiteral("Filter"), [this] { return filterBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("wavelet.html"));
  // The list reads the control pointers at this point, so both the buttons and the plot panel must
  // have been made before it.
  busy = new Tbusystate(this, {buttons->closeButton, basisCombo, powerCheck, linearCheck, editsPanel, computeButton});
  task = new Tbackgroundtask(busy);
  // These four controls redraw from the stored result and start no transform.
  setdisplayonly({coiCheck, sigCheck, scaleTrack, filtcoiCheck});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TwaveletForm::~TwaveletForm() {
  freegraph(grc);
  freegraph(grc2);
}

QWidget* TwaveletForm::plotpanel() {
  scalogramBox = plotpaintbox(this, QSize(419, 380));
  QVBoxLayout* c = nullptr;
  QWidget* page = plotpage(scalogramBox, c);
  basisCombo = addcombo(c, QStringLiteral("Basis function"));
  basisCombo->addItems({QStringLiteral("Morlet"), QStringLiteral("Paul, m=4"), QStringLiteral("DOG, m=2"),
                        QStringLiteral("DOG, m=6")});
  powerCheck = addcheck(c, QStringLiteral("Power"), true);
  linearCheck = addcheck(c, QStringLiteral("Linear scale units"));
  coiCheck = addcheck(c, QStringLiteral("Cone of influence"), true);
  sigCheck = addcheck(c, QStringLiteral("p=0.05 signif. level"));
  editsPanel = new QWidget;
  auto* form = new QFormLayout(editsPanel);
  form->setContentsMargins(0, 0, 0, 0);
  lagEdit = new QLineEdit(QStringLiteral("0"));
  intervalEdit = new QLineEdit(QStringLiteral("1"));
  form->addRow(QStringLiteral("Lag:"), lagEdit);
  lagLabel = static_cast<QLabel*>(form->labelForField(lagEdit));
  form->addRow(QStringLiteral("Sample interval:"), intervalEdit);
  c->addWidget(editsPanel);
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  c->addWidget(computeButton);
  c->addWidget(graphsetButton);
  c->addStretch();
  // The lag matters only for the significance level, whose box starts unticked. columnsplot()
  // keeps both in step with that box afterwards.
  lagLabel->setEnabled(false);
  lagEdit->setEnabled(false);

  // Basis and power change the transform, and the scale units change the table text made with it,
  // so these three need a new run. The cone and significance boxes just redraw. Connecting after
  // the combo box is filled matters, because adding its first item changes the current index and
  // would start a run.
  const auto recompute = [this] { busy->whenidle([this] { compute(); }); };
  connect(basisCombo, &QComboBox::currentIndexChanged, this, recompute);
  connect(powerCheck, &QCheckBox::toggled, this, recompute);
  connect(linearCheck, &QCheckBox::toggled, this, recompute);
  connect(coiCheck, &QCheckBox::toggled, this, &TwaveletForm::columnsplot);
  connect(sigCheck, &QCheckBox::toggled, this, &TwaveletForm::columnsplot);
  connect(computeButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { computeButtonClick(); }); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    // The graph does not exist until columnsplot() has first drawn a result.
    if (grc) showgraphsettings(*grc);
  });
  return page;
}

QWidget* TwaveletForm::filterpanel() {
  filterBox = plotpaintbox(this, QSize(419, 380));
  QVBoxLayout* c = nullptr;
  QWidget* page = plotpage(filterBox, c);
  c->addWidget(new QLabel(QStringLiteral("Scale")));
  scaleTrack = new QSlider(Qt::Horizontal);
  // The track bar holds a percentage of the number of scales, which chosenscale() turns into a
  // scale index, so its range need not follow the length of the series. It is set before the
  // signal is connected, so it triggers no drawing.
  scaleTrack->setRange(1, 100);
  c->addWidget(scaleTrack);
  auto* form = new QFormLayout;
  scaleLabel = new QLabel;
  logscaleLabel = new QLabel;
  form->addRow(QStringLiteral("Scale:"), scaleLabel);
  form->addRow(QStringLiteral("log2 scale:"), logscaleLabel);
  c->addLayout(form);
  filtcoiCheck = addcheck(c, QStringLiteral("Cone of influence"));
  graphsetButton2 = new QPushButton(QStringLiteral("Graph settings"));
  c->addWidget(graphsetButton2);
  c->addStretch();
  connect(scaleTrack, &QSlider::valueChanged, this, &TwaveletForm::columnsplot2);
  connect(filtcoiCheck, &QCheckBox::toggled, this, &TwaveletForm::columnsplot2);
  connect(graphsetButton2, &QPushButton::clicked, this, [this] {
    if (grc2) showgraphsettings(*grc2);
  });
  return page;
}

void TwaveletForm::execute() {
  TarrayD fresh;
  if (!fetchevenseries(32, QStringLiteral("At least 32 values must be given"), fresh)) return;
  // Element 0 is unused, so the number of values is one less than the length.
  const auto n = static_cast<std::int32_t>(fresh.length() - 1);
  // The product is taken in 64 bits, since cells grow with both length and scales: 100000 values
  // have 233 scales and so 23.3 million cells. Refusing here avoids starting a run that is too
  // large.
  if (static_cast<std::int64_t>(n) * waveletscalecount(n) > maxresultcells) {
    dialogs().showerror(QString::fromLatin1(resulttoolargetext));
    return;
  }
  start(std::move(fresh), n, 0, 1);
}

void TwaveletForm::computeButtonClick() {
  if (npoints == 0) return;
  double lag = 0;
  if (!editnumber(lagEdit->text(), lag)) {
    dialogs().showerror(QStringLiteral("Invalid numerical value for lag"));
    return;
  }
  // At a lag of 1 the factor 1 - lag^2 in the red-noise background would be 0, and so would each
  // significance level.
  if (lag < 0 || lag >= 1) {
    dialogs().showerror(QStringLiteral("Lag must be between 0 and 1"));
    return;
  }
  lagval = lag;  // kept when the interval is refused
  double dt = 0;
  if (!readsampleinterval(intervalEdit->text(), dt)) return;
  // start() takes the series by value, so this passes a copy and the window keeps its own until
  // the hand-back.
  start(vec, npoints, lag, dt);
}

void TwaveletForm::compute() {
  // The accepted lag and interval are used, not the text in the edit fields; newly typed values
  // wait for "Recompute".
  if (npoints > 0) start(vec, npoints, lagval, interval);
}

void TwaveletForm::start(TarrayD series, std::int32_t n, double lag, double dt) {
  auto values = std::make_shared<TarrayD>(std::move(series));
  // The control states and the decimal separator are read here, before the task starts, so the
  // worker touches no widget and later changes to the controls cannot alter a run under way.
  task->start(
      [values, n, lag, dt, basis = basisCombo->currentIndex(), power = powerCheck->isChecked(),
       linear = linearCheck->isChecked(), separator = decimalseparator()] {
        Twaveletrun run;
        try {
          run.result = scalogram(*values, n, basis, power, lag);
          run.table = scalogramtable(run.result, linear, dt, separator);
        } catch (const std::bad_alloc&) {
          // Running out of memory in the transform or the table becomes a refusal, and the
          // hand-back then returns before replacing anything.
          run.refusal = QString::fromLatin1(resulttoolargetext);
        }
        return run;
      },
      [this, values, n, lag, dt](Twaveletrun& run) {
        if (!showrunboxes({}, run.refusal)) return;
        // The members are replaced before drawing because both plot methods read them. The worker
        // has finished by now, so its series can be moved out.
        vec = std::move(*values);
        npoints = n;
        lagval = lag;
        interval = dt;
        result = std::move(run.result);
        columnsplot();
        columnsplot2();
        showprepared(*scalogramGrid, *run.table);
        show();
      });
}

void TwaveletForm::columnsplot() {
  // Done before the check for a result, so the lag field follows its box even while there is
  // nothing to draw.
  lagLabel->setEnabled(sigCheck->isChecked());
  lagEdit->setEnabled(sigCheck->isChecked());
  if (result.n == 0) return;
  if (!grc) {
    grc = newboxgraph(*scalogramBox, this, [this] { columnsplot(); });
    grc->axes = true;
    grc->xlabeltext = QStringLiteral("i");
    grc->negativey = true;
    grc->colorscaletitle = QStringLiteral("Log power");
    grc->contourmin = 1;
    grc->contourspace = 1;
  }
  grcontext& g = *grc;
  cleargraph(g);
  g.linearizey = linearCheck->isChecked();
  g.ylabeltext = linearCheck->isChecked() ? QStringLiteral("Scale") : QStringLiteral("log2 scale");
  const std::int32_t n = result.n, J = result.nscale;
  const double dt = interval;
  // The vertical axis is minus log2 of the scale, which puts small scales at the top. For 32
  // samples at interval 1 it runs from -1 at scale 2 down to about -3.94 at scale 15.3.
  const double xmax = n * dt, ytop = -std::log2(result.scale[1] * dt), ybottom = -std::log2(result.scale[J] * dt);
  double low = 0, high = 0;
  const TarrayDD M = scalogramimage(result, low, high);
  updatescale(g);
  // allsig is the power divided by its level, so the value 1 marks where the power just reaches
  // significance. Without power the image shows the real part and gets no contour.
  if (sigCheck->isChecked() && result.power)
    plotcontours(g, result.allsig, 0, ybottom, xmax, ytop, 2, false, TarrayD(), TarrayD(),
                 g.colorscheme != 0 ? claBlue : claBlack);
  addmatrix(g, M, 0, ybottom, xmax, ytop, 0, 0, true);
  if (coiCheck->isChecked()) {
    TarrayD x(n + 1), y(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      x[i] = i * dt;
      // The cone goes through the same conversion as the scales. Its end value 0.00001 keeps the
      // logarithm finite: at interval 1 it becomes about 16.6, far above the top of the image.
      y[i] = -std::log2(result.coi[i] * dt);
    }
    addpolyline(g, x, y, 0, claBlack, TStrokeDash::Solid, false, -1);
  }
  g.colorscale = true;
  g.colorscalemin = low;
  g.colorscalemax = high;
  // The viewport is set from the image limits, so the high ends of the cone line do not stretch
  // the axes.
  setviewport(g, 0, xmax, ybottom, ytop);
  plot(g);
  scalogramBox->update();
}

std::int32_t TwaveletForm::chosenscale() const {
  // With 48 scales, position 50 gives scale 24 and position 100 gives 48. Position 1 gives 0.48,
  // cut to 0 and then raised to 1, because index 0 is unused.
  const auto k = static_cast<std::int32_t>(truncate(static_cast<double>(result.nscale) * scaleTrack->value() / 100));
  return std::max<std::int32_t>(k, 1);
}

void TwaveletForm::columnsplot2() {
  if (result.n == 0) return;
  if (!grc2) {
    grc2 = newboxgraph(*filterBox, this, [this] { columnsplot2(); });
    grc2->axes = true;
    grc2->xlabeltext = QStringLiteral("i");
  }
  grcontext& g = *grc2;
  cleargraph(g);
  const std::int32_t n = result.n, k = chosenscale();
  const double dt = interval, s = result.scale[k];
  scaleLabel->setText(myfloat(s * dt, 5, 2));
  logscaleLabel->setText(myfloat(std::log2(s * dt), 5, 2));
  TarrayD x(n + 1), y(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    x[i] = (i - 1) * dt;
    y[i] = result.all[k][i];
  }
  updatescale(g);
  addpolyline(g, x, y, 1, claBlack, TStrokeDash::Solid, false, -1);
  // The cone rises from both ends to the middle, so the searches inwards stop at the first and
  // last samples where it reaches this scale. If it never does, first ends at n and last at 1,
  // which makes left exceed right and suppresses the lines.
  std::int32_t first = 1;
  while (first <= n && result.coi[first] < s) ++first;
  if (first > n) first = n;
  std::int32_t last = n;
  while (last >= 1 && result.coi[last] < s) --last;
  if (last < 1) last = 1;
  const double left = first * dt, right = last * dt;
  // The vertical range must be settled before the marker lines, which run from its start to its
  // end.
  autoscale(g, true, true);
  setaxisrange(g, false, 0, (n - 1) * dt);
  if (filtcoiCheck->isChecked() && left < right)
    for (const double at : {left, right}) addline(g, at, g.yscalestart, at, g.yscaleend, 1, claGray, TStrokeDash::Solid, -1);
  plot(g);
  filterBox->update();
}

}  // namespace vemra
