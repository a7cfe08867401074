/*
 * Designs a filter from the boxes, applies it to a column on request, and shows either result as a
 * plot and a table. A changed box stores its value in a field and, once the task is idle, starts a
 * design through computeFilter and startdesign; filterData runs on the same task. The tasks work
 * on copies and their hand-backs alone replace the series, design and gain members, which
 * columnsplot and fillgrid read. ndata = 0 means that no series has been taken yet, and the entry
 * points other than execute then do nothing.
 */
#include "firfilterUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <graph/builders.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "onecolumnwindow.h"

namespace vemra {

namespace {

constexpr double firfrequencystep = 0.002;
constexpr int firfrequencydecimals = 3;

// A design and its gain curve, 1-based at (k - 1) 0.5 / (length - 1).
struct Tfirresponse {
  Tfirdesign design;
  TarrayD hspec;
};

// The gain in dB; a zero gain is left out of the curve.
double firdecibel(double gain) {
  // A gain of 1 gives 0 dB and 0.1 gives -20 dB; log10 of 0 is minus infinity, which the test
  // below turns into a missing value.
  const double db = 20.0 * std::log10(gain);
  return std::isfinite(db) ? db : missingvalue;
}

}  // namespace

TfilterForm::TfilterForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this, tabbedframetraits(QStringLiteral("FIR filter"), QSize(448, 416), QStringLiteral("firfilter.html")),
          [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  QVBoxLayout* column = frame.optionsColumn;
  // The order of the entries must match Tfirtype, since startdesign casts the index to it.
  filtertypeCombo = addcombo(column, QStringLiteral("Filter type"), {"Lowpass", "Highpass", "Bandpass", "Bandstop"});
  fromSpin = adddoublespin(column, QStringLiteral("From (0-0.5)"), 0, 0.5, firfrequencystep, firfrequencydecimals, 0);
  toSpin = adddoublespin(column, QStringLiteral("To (0-0.5)"), 0, 0.5, firfrequencystep, firfrequencydecimals, 0.1);
  // Steps of 2 from 5 give odd orders, but an even one can be typed and firremez handles both. The
  // start values of these boxes give way to the fields when showvalues runs.
  tapsSpin = addspin(column, QStringLiteral("Order"), 5, 255, 5);
  tapsSpin->setSingleStep(2);
  transSpin =
      adddoublespin(column, QStringLiteral("Transition"), 0.004, 0.2, firfrequencystep, firfrequencydecimals, 0.01);
  applyButton = new QPushButton(QStringLiteral("Apply filter"));
  column->addWidget(applyButton);
  plotCombo = addcombo(column, QStringLiteral("Plot"),
                       {"Filter response, linear", "Filter response, log", "Impulse response", "Filtered data",
                        "Original+filtered data"});
  flipCheck = frame.addoption(QStringLiteral("Flip axes"));
  column->addStretch();
  responseGrid = addseriesgrid(frame, 2, 100);
  setdisplayonly({plotCombo});
  busy = addframebusystate(this, frame, {filtertypeCombo, fromSpin, toSpin, tapsSpin, transSpin, applyButton});
  task = new Tbackgroundtask(busy);

  // Captures by value, so the copies held by the connections below outlive the constructor. The
  // boxes set their fields at once and only the design waits, so a delayed design uses the latest
  // values.
  const auto redesign = [this] { busy->whenidle([this] { computeFilter(); }); };
  connect(filtertypeCombo, &QComboBox::currentIndexChanged, this, redesign);
  connect(fromSpin, &QDoubleSpinBox::valueChanged, this, [this, redesign](double v) {
    startfreq = v;
    redesign();
  });
  connect(toSpin, &QDoubleSpinBox::valueChanged, this, [this, redesign](double v) {
    endfreq = v;
    redesign();
  });
  connect(tapsSpin, &QSpinBox::valueChanged, this, [this, redesign](int v) {
    tapn = v;
    redesign();
  });
  connect(transSpin, &QDoubleSpinBox::valueChanged, this, [this, redesign](double v) {
    transition = v;
    redesign();
  });
  connect(applyButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { filterData(); }); });
  // A change of plot needs no new design: everything shown is already in the members.
  connect(plotCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (ndata == 0) return;
    columnsplot();
    fillgrid();
  });
}

void TfilterForm::execute() {
  const TcolumnsP fresh = fetchonecolumncells(3, QStringLiteral("At least 3 values must be given"));
  if (!fresh) return;
  const Tcolumn& c = *fresh->columnlist.front();
  // The new series stays apart from vec and ndata until its design is done, so the window never
  // pairs it with the old design.
  auto series = std::make_shared<Tfirseries>(Tfirseries{c.name, c.nall, TarrayD(c.nall + 1)});
  for (std::int32_t i = 1; i <= c.nall; ++i) series->values[i] = c.vec[i];
  // In the convolution one value contributes to as many outputs as there are taps, so an unfilled
  // gap would spread over all of them.
  interpolategaps(series->values);
  // The filter type is not reset, so firbands may still correct these edges. With Bandpass
  // selected, From = 0 leaves no room for the transition and becomes 0.02 + 0.002 = 0.022; with
  // Highpass it becomes 0.01 and To becomes 0.5.
  tapn = 67;
  startfreq = 0;
  endfreq = 0.1;
  transition = 0.02;
  startdesign(std::move(series));
}

void TfilterForm::computeFilter() {
  if (ndata > 0) startdesign(nullptr);
}

// Shows the fields in the boxes without starting a design.
void TfilterForm::showvalues() {
  // The blockers last until the function returns. Without them, each box that changes here would
  // emit valueChanged and ask for another design.
  const QSignalBlocker b1(fromSpin), b2(toSpin), b3(tapsSpin), b4(transSpin);
  fromSpin->setValue(startfreq);
  toSpin->setValue(endfreq);
  tapsSpin->setValue(tapn);
  transSpin->setValue(transition);
}

void TfilterForm::startdesign(std::shared_ptr<Tfirseries> fresh) {
  // firbands writes the corrected edges back into startfreq and endfreq, so it runs here rather
  // than on the task, and before showvalues displays them.
  const Tfirbands bands =
      firbands(static_cast<Tfirtype>(filtertypeCombo->currentIndex()), startfreq, endfreq, transition);
  showvalues();
  // The order and bands are copied into the task; a box changed meanwhile affects the next design,
  // not this one.
  task->start(
      [taps = tapn, bands] {
        Tfirresponse found;
        found.design = firremez(taps, bands);
        found.hspec = firgain(found.design.h);
        return found;
      },
      [this, fresh](Tfirresponse& found) {
        if (fresh) {
          name = fresh->name;
          ndata = fresh->n;
          // Copied before the move on the next line empties the source. Until "Apply filter" is
          // used, vecout equals the series, so the filtered plots show it unchanged.
          vec = fresh->values;
          vecout = std::move(fresh->values);
        }
        design = std::move(found.design);
        warnifnotoptimal();
        hspec = std::move(found.hspec);
        // Slot 0 of hspec is unused. For 67 taps firgain uses p = 128 and L = 4096, so specN =
        // 2048.
        specN = static_cast<std::int32_t>(hspec.length()) - 1;
        // Choices 0 to 2 draw the design. Choices 3 and 4 draw the data, which a new design alone
        // leaves as they were until it is applied.
        if (fresh || plotCombo->currentIndex() < 3) columnsplot();
        fillgrid();
        frame.showwindow();
      });
}

void TfilterForm::filterData() {
  if (ndata == 0) return;
  // Uses the taps of the finished design, not the current box values, and copies them with the
  // series so that the members stay free for plotting.
  task->start([series = vec, n = ndata, taps = design.h] { return firapply(series, n, taps); },
              [this](TarrayD& filtered) {
                warnifnotoptimal();
                vecout = std::move(filtered);
                if (plotCombo->currentIndex() >= 3) columnsplot();
                fillgrid();
              });
}

// The order of the design shown: "Order" may have changed since, its new
// design to follow.
std::int32_t TfilterForm::designtaps() const { return static_cast<std::int32_t>(design.h.size()); }

// A design stopped at the iteration limit is used all the same; the user
// hears of it when it is made and again when it is applied.
void TfilterForm::warnifnotoptimal() {
  for (const QString& warning : design.warnings) dialogs().showwarning(warning);
}

void TfilterForm::columnsplot() {
  if (ndata == 0) return;
  grcontext& g = frame.startgraph();
  updatescale(g);
  const bool flip = flipCheck->isChecked();
  const int choice = plotCombo->currentIndex();
  if (choice <= 1) {
    TarrayD x(specN + 1), y(specN + 1);
    for (std::int32_t k = 1; k <= specN; ++k) {
      // The frequencies start at 0 and stop one step short of 0.5: with specN = 2048 the last is
      // 2047 / 4096, about 0.4998.
      x[k] = (k - 1) * 0.5 / specN;
      y[k] = choice == 0 ? hspec[k] : firdecibel(hspec[k]);
    }
    g.xlabeltext = QStringLiteral("Frequency");
    g.ylabeltext = choice == 0 ? QStringLiteral("Gain") : QStringLiteral("Gain (dB)");
    addpolyline(g, x, y, 2, claBlack, TStrokeDash::Solid, flip, -1);
  } else if (choice == 2) {
    const std::int32_t n = designtaps();
    TarrayD taps(n + 1);
    // Shifts the 0-based taps to the 1-based array that the plot calls take.
    for (std::int32_t i = 1; i <= n; ++i) taps[i] = design.h[i - 1];
    g.xlabeltext = QStringLiteral("Tap");
    g.ylabeltext = QStringLiteral("Coefficient");
    plotvectorline(g, taps, 1, claBlack, TStrokeDash::Solid, flip, -1);
    plotindex(g, taps, 1, claBlack, flip);
  } else {
    g.xlabeltext = QStringLiteral("i");
    g.ylabeltext = name;
    plotvectorline(g, vecout, 1, claRed, TStrokeDash::Solid, flip, -1);
    if (choice == 4) plotvectorline(g, vec, 1, claBlack, TStrokeDash::Solid, flip, -1);
  }
  autoscale(g, false, false);
  updatescale(g);
  frame.endgraph();
}

void TfilterForm::fillgrid() {
  const int choice = plotCombo->currentIndex();
  const auto number = [](double x) { return myfloat(x, 5, 2); };
  Tgrid& g = *responseGrid;
  g.beginupdate();
  if (choice <= 1) {
    // Row 0 holds the headings, so element k of a 1-based array goes to row k and the grid needs
    // one row more than there are values.
    g.setrowcount(specN + 1);
    g.setcell(0, 0, QStringLiteral("Freq"));
    g.setcell(1, 0, choice == 0 ? QStringLiteral("Gain") : QStringLiteral("Gain (dB)"));
    for (std::int32_t k = 1; k <= specN; ++k) {
      g.setcell(0, k, number((k - 1) * 0.5 / specN));
      g.setcell(1, k, number(choice == 0 ? hspec[k] : 20.0 * std::log10(hspec[k])));
    }
  } else if (choice == 2) {
    const std::int32_t n = designtaps();
    g.setrowcount(n + 1);
    g.setcell(0, 0, QStringLiteral("Tap"));
    g.setcell(1, 0, QStringLiteral("Coeff."));
    for (std::int32_t i = 1; i <= n; ++i) {
      g.setcell(0, i, QString::number(i));
      g.setcell(1, i, number(design.h[i - 1]));
    }
  } else {
    // Serves both data plots; with "Original+filtered data" the table still lists just the
    // filtered values.
    g.setrowcount(ndata + 1);
    g.setcell(0, 0, QStringLiteral("i"));
    g.setcell(1, 0, QStringLiteral("Filtered"));
    for (std::int32_t i = 1; i <= ndata; ++i) {
      g.setcell(0, i, QString::number(i));
      g.setcell(1, i, number(vecout[i]));
    }
  }
  g.endupdate();
}

}  // namespace vemra
