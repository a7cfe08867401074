/*
 * Builds a column of model controls beside a plot and ties them to semi, numbins and the graph in
 * grc. Edits to the parameters and the bin count are stored at once, and the redraw callback is
 * then handed to the schedule callback; plot() itself reads the model and the plot choice from the
 * widgets. takeoptimum() goes the other way, from a fitted result into semi and the boxes, and
 * leaves the drawing to its caller. The bins and distances come in with each plot() call and are
 * not kept.
 */
#include "semivariogramtab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <numerics/semivariogram.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

#include "displayonly.h"
#include "plotpage.h"


namespace vemra {
namespace {

constexpr TalphaColor semimodelcolor = claRed;
constexpr TalphaColor semipointcolor = claBlue;
constexpr int semicurvesegments = 100;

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

Tsemivariogramtab::Tsemivariogramtab(QWidget* owner, QSize bitmap, int maxbins) {
  PaintBox = plotpaintbox(owner, bitmap);
  PaintBox->panzoom = false;
  QVBoxLayout* c;
  page = plotpage(PaintBox, c);
  modelCombo = addcombo(c, QStringLiteral("Model:"));
  modelCombo->addItems({QStringLiteral("Spherical"), QStringLiteral("Exponential"), QStringLiteral("Gaussian"),
                        QStringLiteral("Cubic")});
  nuggetNumber = semiedit(c, QStringLiteral("Nugget:"));
  rangeNumber = semiedit(c, QStringLiteral("Range:"));
  scaleNumber = semiedit(c, QStringLiteral("Scale:"));
  optimButton = new QPushButton(QStringLiteral("Optimize"));
  c->addWidget(optimButton);
  r2Label = addvaluerow(c, QStringLiteral("SSerror:"));
  auto* binsrow = new QHBoxLayout;
  binsrow->addWidget(new QLabel(QStringLiteral("Bins:")));
  binsNumber = new QSpinBox;
  binsNumber->setRange(1, maxbins);
  // Nothing is connected until connectcontrols runs, so neither this value nor the radio button
  // checked below asks for a redraw.
  binsNumber->setValue(numbins);
  binsrow->addWidget(binsNumber, 1);
  c->addLayout(binsrow);
  c->addWidget(new QLabel(QStringLiteral("Plot")));
  semiRadio = new QRadioButton(QStringLiteral("Semivariogram"));
  countRadio = new QRadioButton(QStringLiteral("Distance counts"));
  semiRadio->setChecked(true);
  setdisplayonly({semiRadio, countRadio});
  c->addWidget(semiRadio);
  c->addWidget(countRadio);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  c->addWidget(graphsetButton);
  c->addStretch();
}

Tsemivariogramtab::~Tsemivariogramtab() { freegraph(grc); }

// Call this once, as each call adds a further set of connections. The slots hold `this`, while Qt
// ends the connections with owner, so the tab must last as long as owner and the controls can send
// signals.
void Tsemivariogramtab::connectcontrols(QWidget* owner, const std::function<void(std::function<void()>)>& schedule,
                                        std::function<void()> redraw, std::function<void()> optimize) {
  // Both callbacks are captured by value, so the connections still have them after this method
  // returns.
  const auto later = [schedule, redraw] { schedule(redraw); };
  QObject::connect(modelCombo, &QComboBox::currentIndexChanged, owner, later);
  // The parameter boxes act while typing; a text that is no number is ignored.
  const auto typed = [this, owner, later](QLineEdit* edit, double Tsemiparameters::*field, bool positive) {
    // textEdited is sent for the user's typing but not for setText, so showparameters can fill the
    // boxes without rounded numbers coming back into semi.
    QObject::connect(edit, &QLineEdit::textEdited, owner, [this, edit, field, positive, later] {
      double v = 0;
      // A typed 0 leaves the old range in semi, but is stored as a nugget or scale, where positive
      // is false.
      if (!editnumber(edit->text(), v) || (positive && v <= 0)) return;
      semi.*field = v;
      later();
    });
  };
  typed(nuggetNumber, &Tsemiparameters::nugget, false);
  typed(rangeNumber, &Tsemiparameters::range, true);
  typed(scaleNumber, &Tsemiparameters::scale, false);
  QObject::connect(binsNumber, &QSpinBox::valueChanged, owner, [this, later](int value) {
    // Stored before the redraw is scheduled, because the histogram takes its bin count from
    // numbins and not from the box.
    numbins = value;
    later();
  });
  for (QRadioButton* radio : {semiRadio, countRadio})
    QObject::connect(radio, &QRadioButton::toggled, owner, [later](bool on) {
      // Changing the choice toggles both radio buttons, one off and one on; acting on the one
      // switched on gives a single redraw.
      if (on) later();
    });
  QObject::connect(optimButton, &QPushButton::clicked, owner, [schedule, optimize] { schedule(optimize); });
}

QList<QWidget*> Tsemivariogramtab::runcontrols() const {
  // The two plot radio buttons are left out because they choose only what plot() draws, not what
  // is computed.
  return {modelCombo, nuggetNumber, rangeNumber, scaleNumber, binsNumber, optimButton};
}

void Tsemivariogramtab::showparameters(const std::function<QString(double)>& text) {
  // Only the texts change: semi keeps its full values even where a text is rounded.
  nuggetNumber->setText(text(semi.nugget));
  rangeNumber->setText(text(semi.range));
  scaleNumber->setText(text(semi.scale));
}

void Tsemivariogramtab::plot(QWidget* owner, const std::function<void()>& rebuild, const Tsemibins& bins,
                             double maxx, const std::function<TarrayD()>& distances,
                             const std::function<QString(double)>& sserrortext) {
  const bool counts = countRadio->isChecked();
  // The axes and the x title are set once, with the new graph; the y title depends on the plot
  // choice and is set on every call.
  if (!grc) {
    grc = newboxgraph(*PaintBox, owner, rebuild);
    grc->axes = true;
    grc->xlabeltext = QStringLiteral("Distance");
  }
  grcontext& g = *grc;
  cleargraph(g);
  g.ylabeltext = counts ? QStringLiteral("Number of point pairs") : QStringLiteral("Variance");
  updatescale(g);
  g.xlabels = false;
  // The index is taken as the enum value, so the items added in the constructor must stand in the
  // order of Tsemimodel.
  semi.model = static_cast<Tsemimodel>(modelCombo->currentIndex());
  if (!counts) {
    double h0 = 0, g0 = semimodel(0, semi);
    // Each segment starts where the last one ended. With maxx = 50, j = 1 runs from 0 to 0.5 and j
    // = 100 ends at 50.
    for (int j = 1; j <= semicurvesegments; ++j) {
      const double h1 = j * maxx / semicurvesegments, g1 = semimodel(h1, semi);
      addline(g, h0, g0, h1, g1, 1, semimodelcolor, TStrokeDash::Solid, -1);
      h0 = h1;
      g0 = g1;
    }
    plotxy(g, bins.d, bins.s, semipointcolor, false);
  } else {
    double start = 0, end = maxx;
    // distances() is called in this branch alone, so the semivariogram view does not spend time on
    // it.
    plothistogram(g, distances(), 0, 1, semipointcolor, numbins, start, end, false, false, false, false, false);
  }
  // Computed for both plots, and after semi.model was read from the combo box, so the error
  // belongs to the model chosen.
  r2Label->setText(sserrortext(semisserror(bins, semi)));
  autoscale(g, true, true);
  // The zero starts come after autoscale, which could otherwise replace them, and before
  // updatescale and the drawing, which need them.
  g.xscalestart = 0;
  g.yscalestart = 0;
  updatescale(g);
  // Qualified because the member function plot hides the graph function of the same name.
  vemra::plot(g);
  PaintBox->update();
}

void Tsemivariogramtab::takeoptimum(const Tsemioptimum& best) {
  // A message does not end the method: best.parameters is taken in every case.
  if (best.toofew) dialogs().showerror(QStringLiteral("Too few points to calculate F and p"));
  else if (best.failed) dialogs().showerror(QStringLiteral("SVD did not converge"));
  semi = best.parameters;
  {
    // The blocker keeps the slot made in connectcontrols from scheduling a redraw. The cast below
    // reverses the one in plot().
    const QSignalBlocker quiet(modelCombo);
    modelCombo->setCurrentIndex(static_cast<int>(semi.model));
  }
  showparameters([](double v) { return generalfloattext(v, 6, 2, localedecimalseparator()); });
}

}  // namespace vemra
