// The "Semivariogram" tab of the modern analogue technique window: the bin
// means of the pairs' semivariance against their dissimilarity with the
// model, or the histogram of the pair dissimilarities, and the model's fit.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <plots/plotpage.h>

#include "MATUnit.h"

namespace vemra {
namespace {

constexpr TalphaColor semimodelcolor = 0xFFFF0000u;
constexpr TalphaColor semipointcolor = 0xFF0000FFu;
// The model is drawn as this many straight pieces.
constexpr int semicurvesegments = 100;
constexpr int semistartbins = 10;

// A caption with a one-line edit beside it, appended to a column.
QLineEdit* semiedit(QVBoxLayout* column, const QString& caption) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption));
  auto* edit = new QLineEdit;
  row->addWidget(edit, 1);
  column->addLayout(row);
  return edit;
}

}  // namespace

QWidget* TMATForm::semivariogrampage() {
  PaintBox3 = plotpaintbox(this, QSize(469, 416));
  PaintBox3->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(PaintBox3, c);
  modelCombo = addcombo(c, QStringLiteral("Model:"));
  // The indices are cast to Tsemimodel and back, so the order must follow the enumerators. The
  // items are added before the combo is connected, so filling it asks for no redraw.
  modelCombo->addItems({QStringLiteral("Spherical"), QStringLiteral("Exponential"), QStringLiteral("Gaussian"),
                        QStringLiteral("Cubic")});
  nuggetNumber = semiedit(c, QStringLiteral("Nugget:"));
  rangeNumber = semiedit(c, QStringLiteral("Range:"));
  scaleNumber = semiedit(c, QStringLiteral("Scale:"));
  optimButton = new QPushButton(QStringLiteral("Optimize"));
  c->addWidget(optimButton);
  r2matLabel = calibrationvaluelabel(c, QStringLiteral("SSerror:"));
  auto* binsrow = new QHBoxLayout;
  binsrow->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsNumber = new QSpinBox;
  // The lower bound keeps the box from giving a bin count of zero.
  binsNumber->setRange(1, 1000000);
  binsNumber->setValue(semistartbins);
  binsrow->addWidget(binsNumber, 1);
  c->addLayout(binsrow);
  c->addWidget(new QLabel(QStringLiteral("Plot")));
  semiRadio = new QRadioButton(QStringLiteral("Semivariogram"));
  countRadio = new QRadioButton(QStringLiteral("Distance counts"));
  semiRadio->setChecked(true);
  c->addWidget(semiRadio);
  c->addWidget(countRadio);
  graphsetButton3 = new QPushButton(QStringLiteral("Graph settings"));
  c->addWidget(graphsetButton3);
  c->addStretch();

  // Shared by the controls below; drawing waits for the window to be idle because semiplot reads
  // and replaces members that a run may be working on.
  const auto redraw = [this] { busy->whenidle([this] { semiplot(); }); };
  connect(modelCombo, &QComboBox::currentIndexChanged, this, redraw);
  // The parameter boxes act while typing; a text that is no number is ignored.
  const auto typed = [this, redraw](QLineEdit* edit, double Tsemiparameters::*field, bool positive) {
    // textEdited fires for typing only, not for setText, so showsemiparameters can fill the boxes
    // without the rounded texts being read back into semi.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field, positive, redraw] {
      double v = 0;
      // Only the range must be above zero. On the way to 0.5 in that box, "0" is passed over and
      // the old range stays in force until the text reads as a positive number.
      if (!editnumber(edit->text(), v) || (positive && v <= 0)) return;
      semi.*field = v;
      redraw();
    });
  };
  typed(nuggetNumber, &Tsemiparameters::nugget, false);
  typed(rangeNumber, &Tsemiparameters::range, true);
  typed(scaleNumber, &Tsemiparameters::scale, false);
  connect(binsNumber, &QSpinBox::valueChanged, this, [this, redraw](int value) {
    numbins = value;
    redraw();
  });
  // Switching views toggles both buttons, one off and one on; testing for on gives one redraw
  // instead of two.
  connect(semiRadio, &QRadioButton::toggled, this, [redraw](bool on) {
    if (on) redraw();
  });
  connect(countRadio, &QRadioButton::toggled, this, [redraw](bool on) {
    if (on) redraw();
  });
  connect(optimButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { optimButtonClick(); }); });
  connect(graphsetButton3, &QPushButton::clicked, this, graphsettings(grc3));
  return page;
}

void TMATForm::semiprepare() {
  // The steps build on each other: the pairs give the bins, and the bins with the largest pair
  // dissimilarity give the starting parameters of the chosen model.
  pairs = semipairs(moddist, env, nmod);
  numbins = semistartbins;
  bins = semibins(pairs, numbins);
  semi = semistart(bins, pairs.maxx, static_cast<Tsemimodel>(modelCombo->currentIndex()));
  showsemiparameters([](double v) { return mainForm->myfloat(v, 5, 4); });
}

void TMATForm::showsemiparameters(const std::function<QString(double)>& text) {
  nuggetNumber->setText(text(semi.nugget));
  rangeNumber->setText(text(semi.range));
  scaleNumber->setText(text(semi.scale));
}

void TMATForm::semiplot() {
  if (!arr) return;
  const bool counts = countRadio->isChecked();
  if (!grc3) {
    grc3 = newboxgraph(*PaintBox3, this, [this] { semiplot(); });
    grc3->axes = true;
    grc3->xlabeltext = QStringLiteral("Distance");
  }
  grcontext& g = *grc3;
  cleargraph(g);
  // Set at each drawing, unlike the x title, because one graph serves both views and the y axis
  // changes meaning between them.
  g.ylabeltext = counts ? QStringLiteral("Number of point pairs") : QStringLiteral("Variance");
  updatescale(g);
  g.xlabels = false;
  // The model and the bins are renewed at each drawing, so a change of model or bin count needs no
  // more than a redraw.
  semi.model = static_cast<Tsemimodel>(modelCombo->currentIndex());
  bins = semibins(pairs, numbins);
  const double maxx = pairs.maxx;
  if (!counts) {
    double h0 = 0, g0 = semimodel(0, semi);
    for (int j = 1; j <= semicurvesegments; ++j) {
      // Each end point is computed from j rather than by adding steps, so rounding does not build
      // up and the curve ends at maxx: with maxx 2 the pieces are 0.02 wide and the last ends at
      // 2.
      const double h1 = j * maxx / semicurvesegments, g1 = semimodel(h1, semi);
      addline(g, h0, g0, h1, g1, 1, semimodelcolor, TStrokeDash::Solid, -1);
      h0 = h1;
      g0 = g1;
    }
    plotxy(g, bins.d, bins.s, semipointcolor, false);
  } else {
    double start = 0, end = maxx;
    plothistogram(g, pairs.d, 0, 1, semipointcolor, numbins, start, end, false, false, false, false, false);
  }
  // Measured against the bin means in both views, which is why the bins are formed even when the
  // histogram is shown.
  r2matLabel->setText(generalfloattext(semisserror(bins, semi), 5, 2, localedecimalseparator()));
  autoscale(g, true, true);
  // autoscale chooses the limits from the drawn data, so the origin is pinned after it, and
  // updatescale runs again to take the changed starts into account.
  g.xscalestart = 0;
  g.yscalestart = 0;
  updatescale(g);
  vemra::plot(g);
  PaintBox3->update();
}

void TMATForm::optimButtonClick() {
  if (!arr) return;
  Tsemioptimum best;
  {
    // The block ends the busy state before a message box can open or semiplot runs.
    Tbusystate::Trun run(*busy, true);
    // No model is passed in: the one in the returned parameters is adopted, so optimizing can
    // change the selected model.
    best = semioptimize(semibins(pairs, numbins), pairs.maxx);
  }
  if (best.toofew) dialogs().showerror(QStringLiteral("Too few points to calculate F and p"));
  else if (best.failed) dialogs().showerror(QStringLiteral("SVD did not converge"));
  semi = best.parameters;
  {
    // Without the blocker, setting the index would ask for a redraw of its own. The combo must be
    // set before semiplot, which takes the model from it and would otherwise put the old one back
    // into semi.
    const QSignalBlocker quiet(modelCombo);
    modelCombo->setCurrentIndex(static_cast<int>(semi.model));
  }
  // The boxes show six digits while semi keeps the full values for the curve and the error.
  showsemiparameters([](double v) { return generalfloattext(v, 6, 2, localedecimalseparator()); });
  semiplot();
}

}  // namespace vemra
