/*
 * Computes the multitaper spectrum of one column in the background and shows it as curves and a
 * table. execute takes a fresh series and compute reuses the held one; both go through start,
 * which reads the controls and gives the work to the task. The hand-back replaces vec and spectrum
 * together, then showspectrum derives the frequency and confidence arrays that filltable and
 * columnsplot read, so these arrays must be rebuilt whenever spectrum changes.
 */
#include "multitaper2Unit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "onecolumnwindow.h"

namespace vemra {

namespace {

constexpr TalphaColor mtreshapedred = claRed, mtharmonicblack = claBlack, mtconfidencegreen = claGreen;

}  // namespace

// The frame gets a callback into columnsplot while this object is still being built. spectrum is
// declared before frame and so already exists with nf = 0, at which columnsplot returns before it
// touches the check boxes.
Tmultitaper2Form::Tmultitaper2Form(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this,
          tabbedframetraits(QStringLiteral("Multitaper spectral analysis"), QSize(456, 444),
                            QStringLiteral("multitaper.html")),
          [this] { columnsplot(); }, seriesgraphsetup(QStringLiteral("Frequency"), QStringLiteral("Power"))) {
  QVBoxLayout* tapers = frame.addgroup(QStringLiteral("Number of tapers"));
  taper3Radio = addradio(tapers, QStringLiteral("3"));
  taper5Radio = addradio(tapers, QStringLiteral("5"), true);
  QVBoxLayout* spectrum = frame.addgroup(QStringLiteral("Spectrum type"));
  hiresRadio = addradio(spectrum, QStringLiteral("High-res"));
  adaptRadio = addradio(spectrum, QStringLiteral("Adaptive"), true);
  intervalEdit = addedit(frame.optionsColumn, QStringLiteral("Sample interval:"), QStringLiteral("1"));
  threshCombo = addcombo(frame.optionsColumn, QStringLiteral("Reshape thresh.:"),
                         {"50%", "90%", "95%", "99%", "99.5%", "99.9%"}, 2);
  QVBoxLayout* plotgroup = frame.addgroup(QStringLiteral("Plot"));
  rawCheck = frame.addoption(QStringLiteral("Raw spectrum"), true, plotgroup);
  resCheck = frame.addoption(QStringLiteral("Reshaped"), false, plotgroup);
  harmCheck = frame.addoption(QStringLiteral("Harmonic"), false, plotgroup);
  c90Check = frame.addoption(QStringLiteral("90% confidence"), false, plotgroup);
  c95Check = frame.addoption(QStringLiteral("95% confidence"), true, plotgroup);
  c99Check = frame.addoption(QStringLiteral("99% confidence"), false, plotgroup);
  frame.optionsColumn->addStretch();
  // The seven columns match the seven headings and arrays in filltable; a column added there needs
  // the count raised here.
  spectrumGrid = addseriesgrid(frame, 7, 85);
  busy = addframebusystate(this, frame,
                           {taper3Radio, taper5Radio, hiresRadio, adaptRadio, intervalEdit, threshCombo});
  task = new Tbackgroundtask(busy);

  // compute reads the controls only when it runs, so a recomputation that had to wait uses the
  // settings of that later moment.
  const auto recompute = [this] { busy->whenidle([this] { compute(); }); };
  for (QRadioButton* radio : {taper3Radio, taper5Radio, hiresRadio, adaptRadio})
    connect(radio, &QRadioButton::toggled, this, [recompute](bool checked) {
      // Switching within a group toggles two buttons, one off and one on; reacting only to the
      // checked one gives a single recomputation per switch.
      if (checked) recompute();
    });
  connect(threshCombo, &QComboBox::currentIndexChanged, this, recompute);
  connect(intervalEdit, &QLineEdit::textChanged, this, recompute);
}

void Tmultitaper2Form::execute() {
  std::vector<double> values;
  // Five tapers of a series need more than five values.
  if (!fetchonecolumn(6, QStringLiteral("At least six values must be given"), values)) return;
  start(std::move(values));
}

void Tmultitaper2Form::compute() {
  // vec stays empty until a first run has handed back its series, so option changes before that
  // start nothing.
  if (!vec.empty()) start(vec);
}

// Unreadable text and values of 0 or below each show an error box and yield 1, so the run goes
// ahead with interval 1.
double Tmultitaper2Form::sampleinterval() {
  double dt = 1;
  if (!editnumber(intervalEdit->text(), dt)) {
    dialogs().showerror(QStringLiteral("Illegal value for sample interval"));
    return 1;
  }
  if (dt <= 0) {
    dialogs().showerror(QStringLiteral("Sample interval must be positive"));
    return 1;
  }
  return dt;
}

void Tmultitaper2Form::start(std::vector<double> values) {
  Tmtoptions options;
  options.dt = sampleinterval();
  // The combo index counts from 0 and iper from 1: the preset index 2, "95%", becomes 3, which
  // picks the third F quantile and conf[3].
  options.iper = threshCombo->currentIndex() + 1;
  options.adaptive = adaptRadio->isChecked();
  options.nwin = taper3Radio->isChecked() ? 3 : 5;
  // Both lambdas share the series, which keeps it alive for the background run without touching
  // vec. The controls are read above, before the task starts, so the computation itself uses no
  // widget.
  auto series = std::make_shared<std::vector<double>>(std::move(values));
  task->start([series, options] { return mtspectrum(*series, options); },
              [this, series](Tmtspectrum& found) {
                showrunboxes(found.warnings, {});
                vec = std::move(*series);
                spectrum = std::move(found);
                showspectrum();
                frame.showwindow();
              });
}

// The confidence levels of the spectrum, the table and the plot.
void Tmultitaper2Form::showspectrum() {
  const std::int32_t nf = spectrum.nf;
  for (TarrayD* v : {&frequency, &c90, &c95, &c99}) v->setlength(nf + 1);
  for (std::int32_t j = 1; j <= nf; ++j) {
    // Element 1 is frequency 0. For 100 values at interval 1, L is 1024 and nf 512, so the last
    // frequency is 511/1024, just below the Nyquist frequency 0.5.
    frequency[j] = (j - 1) * spectrum.df;
    c90[j] = spectrum.conf[2] * spectrum.specback[j];
    c95[j] = spectrum.conf[3] * spectrum.specback[j];
    c99[j] = spectrum.conf[4] * spectrum.specback[j];
  }
  filltable();
  columnsplot();
}

void Tmultitaper2Form::columnsplot() {
  if (spectrum.nf == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  const std::pair<QCheckBox*, std::pair<const TarrayD*, TalphaColor>> curves[] = {
      {rawCheck, {&spectrum.specraw, claBlue}},
      {resCheck, {&spectrum.specresh, mtreshapedred}},
      {harmCheck, {&spectrum.harmonic, mtharmonicblack}},
      {c90Check, {&c90, mtconfidencegreen}},
      {c95Check, {&c95, mtconfidencegreen}},
      {c99Check, {&c99, mtconfidencegreen}}};
  bool any = false;
  // The call stands before "|| any" so that every checked curve is drawn; the other way round, the
  // first success would skip the rest.
  for (const auto& [check, curve] : curves)
    if (check->isChecked()) any = addfinitepolyline(g, frequency, *curve.first, spectrum.nf, curve.second) || any;
  if (any) {
    autoscale(g, false, true);
    // Set after autoscale so that the axis begins at frequency 0 whatever start the scaling chose;
    // the second updatescale takes up the change.
    g.xscalestart = 0;
    updatescale(g);
  }
  frame.endgraph();
}

void Tmultitaper2Form::filltable() {
  fillseriesgrid(
      *spectrumGrid,
      {QStringLiteral("Frequency"), QStringLiteral("Raw spectrum"), QStringLiteral("Reshaped"),
       QStringLiteral("Harmonic"), QStringLiteral("90% sig"), QStringLiteral("95% sig"), QStringLiteral("99% sig")},
      {&frequency, &spectrum.specraw, &spectrum.specresh, &spectrum.harmonic, &c90, &c95, &c99}, spectrum.nf,
      [](double x) { return myfloat(x, 5, 2); });
}

}  // namespace vemra
