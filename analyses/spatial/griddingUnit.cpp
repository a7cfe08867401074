/*
 * Drives the gridding window from an accepted selection to a finished grid. execute turns the
 * selection into detrended points, bins their pairs and proposes a semivariogram model; compute
 * hands copies of the points and options to a background task, and showgrid moves the result into
 * the members that the map and tables read. execute has to succeed first, since compute,
 * semicolumnsplot and optimButtonClick return while arr is null. computed turns true with the
 * first grid taken and gates the redraws requested by the plot controls.
 */
#include "griddingUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/geometry.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {
namespace {

// Shared by the semivariogram and the map, so both plots start from the same bitmap size.
const QSize griddingbitmap(402, 361);
constexpr int griddingstartbins = 10;
constexpr int griddingmaxbins = 1000;
constexpr std::int32_t griddingstartneighbours = 10;

}  // namespace

// The build order matters: settingspage sets settingsPanel, and buttons is created, before busy
// collects both; task and the connections below then use busy in turn.
TgriddingForm::TgriddingForm(QWidget* owner)
    : QWidget(owner, Qt::Window), semitab(this, griddingbitmap, griddingmaxbins) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Gridding (spatial interpolation)"));
  resize(720, 520);

  results = new Tresultarea(this);
  results->addpage(settingspage(), QStringLiteral("Settings"));
  results->addpage(semitab.page, QStringLiteral("Semivariogram"), [this] { return semitab.PaintBox->bitmap; });
  results->addpage(plotpage(), QStringLiteral("Plot"), [this] { return mapBox->bitmap; });
  numbersGrid = results->addgrid(QStringLiteral("Numbers"));
  auto* msePanel = new QWidget;
  mseLabel = addvaluerow(new QVBoxLayout(msePanel), QStringLiteral("Mean squared error:"));
  mseLabel->setText(QStringLiteral("N/A"));
  crossvalGrid = results->addgrid(QStringLiteral("Cross validation"), msePanel, true);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("gridding.html"));
  // The settings and the semivariogram model are read by the interpolation.
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, settingsPanel} + semitab.runcontrols());
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  const auto schedule = [this](std::function<void()> request) { busy->whenidle(std::move(request)); };
  semitab.connectcontrols(this, schedule, [this] { semicolumnsplot(); }, [this] { optimButtonClick(); });
  connect(semitab.graphsetButton, &QPushButton::clicked, this, [this] {
    if (computed && semitab.grc) showgraphsettings(*semitab.grc);
  });
  connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
  connect(inverseRadio, &QRadioButton::toggled, this, [this](bool on) { nnNumber->setEnabled(on); });
  // The check of computed sits inside the scheduled request, so it is made when the request runs
  // and not when the box is clicked.
  const auto replot = [this, schedule] {
    schedule([this] {
      if (computed) columnsplot();
    });
  };
  for (QCheckBox* box : {dataCheck, labelsCheck, contourCheck}) connect(box, &QCheckBox::toggled, this, replot);
  // Cropping also changes the table, where nodes outside the hull are written as 0, so this box
  // refreshes the numbers as well as the map.
  connect(convexCheck, &QCheckBox::toggled, this, [this, schedule] {
    schedule([this] {
      if (!computed) return;
      columnsplot();
      fillnumbers();
    });
  });
  for (QRadioButton* radio : {valuesRadio, stdRadio})
    connect(radio, &QRadioButton::toggled, this, [this, schedule](bool on) {
      // Switching between the two radios emits toggled twice, once for the button going off;
      // acting on the one going on gives a single redraw.
      if (!on) return;
      schedule([this] {
        if (!computed) return;
        // Values and standard errors have different ranges, so the contour start and spacing must
        // be derived again from the matrix now shown.
        resetcontour = true;
        columnsplot();
        fillnumbers();
      });
    });
  connect(graphsetButton2, &QPushButton::clicked, this, [this] {
    if (computed && grc2) showgraphsettings(*grc2);
  });
}

TgriddingForm::~TgriddingForm() { freegraph(grc2); }

QWidget* TgriddingForm::settingspage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  QVBoxLayout* algorithm = addgroup(column, QStringLiteral("Algorithm"));
  inverseRadio = addradio(algorithm, QStringLiteral("Inverse distance weighting"), true);
  splineRadio = addradio(algorithm, QStringLiteral("Thin-plate spline"));
  multiRadio = addradio(algorithm, QStringLiteral("Multiquadric"));
  krigingRadio = addradio(algorithm, QStringLiteral("Kriging"));
  nnNumber = spinbox(1, 10000, griddingstartneighbours);
  addcaptionrow(column, QStringLiteral("Neighbourhood:"), nnNumber, 1);
  crossvalCheck = addcheck(column, QStringLiteral("Cross-validate (jackknife)"));
  computeButton = new QPushButton(QStringLiteral("Compute"));
  column->addWidget(computeButton);
  QVBoxLayout* size = addgroup(column, QStringLiteral("Matrix size"));
  columnNumber = spinbox(2, 2000, 100);
  addcaptionrow(size, QStringLiteral("Columns:"), columnNumber, 1);
  rowNumber = spinbox(2, 2000, 100);
  addcaptionrow(size, QStringLiteral("Rows:"), rowNumber, 1);
  column->addStretch();
  // The inner page is what busy receives as the settings; the outer widget returned below just
  // adds the stretch that keeps the column at the left.
  settingsPanel = page;
  auto* outer = new QWidget;
  auto* row = new QHBoxLayout(outer);
  row->addWidget(page);
  row->addStretch(1);
  return outer;
}

QWidget* TgriddingForm::plotpage() {
  mapBox = plotpaintbox(this, griddingbitmap);
  mapBox->panzoom = false;
  sethint(mapBox, QString::fromLatin1(computehint));
  QVBoxLayout* c;
  // The qualifier is needed because this member function hides the namespace's plotpage, which
  // also sets c, the column that receives the controls.
  QWidget* page = vemra::plotpage(mapBox, c);
  dataCheck = addcheck(c, QStringLiteral("Data points"));
  labelsCheck = addcheck(c, QStringLiteral("Labels"));
  contourCheck = addcheck(c, QStringLiteral("Contours"));
  convexCheck = addcheck(c, QStringLiteral("Crop to points"));
  plotGroupBox = new QGroupBox(QStringLiteral("Map"));
  auto* map = new QVBoxLayout(plotGroupBox);
  valuesRadio = addradio(map, QStringLiteral("Values"), true);
  stdRadio = addradio(map, QStringLiteral("Std. error"));
  c->addWidget(plotGroupBox);
  setdisplayonly({dataCheck, labelsCheck, contourCheck, convexCheck, valuesRadio, stdRadio});
  graphsetButton2 = new QPushButton(QStringLiteral("Graph settings"));
  c->addWidget(graphsetButton2);
  c->addStretch();
  return page;
}

Tgriddingmethod TgriddingForm::method() const {
  if (splineRadio->isChecked()) return Tgriddingmethod::spline;
  if (multiRadio->isChecked()) return Tgriddingmethod::multiquadric;
  if (krigingRadio->isChecked()) return Tgriddingmethod::kriging;
  return Tgriddingmethod::inverse;
}

// Works on the locals fresh and prepared first and moves them into the members afterwards, so a
// refused selection leaves the previous data in place.
void TgriddingForm::execute() {
  TmyarrayP fresh = fetchaccepted(griddingrefusal);
  if (!fresh) return;
  Tgriddingpoints prepared = griddingpoints(*fresh);
  showrunboxes(prepared.warnings, {});
  arr = std::move(fresh);
  points = std::move(prepared);
  // Estimates are indexed from 1, hence n + 1 elements. fillcrossval reads entries 1..n after a
  // run without cross-validation too, so the array must fit the new points from here on.
  arrzjack = TarrayD(points.n + 1);
  // With 7 points the start value becomes 7 instead of 10, because a neighbourhood above n makes
  // griddingcompute fail.
  nnNumber->setValue(std::min(points.n, griddingstartneighbours));
  nnNumber->setEnabled(inverseRadio->isChecked());
  semivarmodel = -1;
  semitab.numbins = griddingstartbins;
  // Makes rebin work even when the bin count is the same as before, because the points behind the
  // bins have changed.
  binned = 0;
  rebin();
  // Must follow rebin, since the starting model is proposed from the new bins.
  semitab.semi = semistart(bins, points.maxx, static_cast<Tsemimodel>(semitab.modelCombo->currentIndex()));
  semitab.showparameters([](double v) { return generalfloattext(v, 5, 2, localedecimalseparator()); });
  convexhull(points.x, points.y, convexx, convexy, sheethulltolerance);
  semicolumnsplot();
  show();
}

// Compares the bin count alone, so code that replaces points must also set binned to 0. The early
// return saves a pass over n(n - 1)/2 pairs, which is 499500 for 1000 points.
void TgriddingForm::rebin() {
  if (binned == semitab.numbins) return;
  bins = griddingbins(points, semitab.numbins);
  binned = semitab.numbins;
}

// Records the model being drawn in semivarmodel, which compute uses in place of the combo box, so
// kriging works with the model last plotted. The pair distances are passed as a function, so they
// are worked out when it is called and not on each redraw.
void TgriddingForm::semicolumnsplot() {
  if (!arr) return;
  semivarmodel = semitab.modelCombo->currentIndex();
  rebin();
  semitab.plot(
      this, [this] { semicolumnsplot(); }, bins, points.maxx, [this] { return griddingdistances(points); },
      [](double ss) { return myfloat(ss, 5, 2); });
}

void TgriddingForm::optimButtonClick() {
  if (!arr || busy->processing()) return;
  rebin();
  // The bins and maxx are captured by value, so the search has its own data; the form's members
  // are touched in the second function, which takes the optimum and redraws.
  task->start([bins = bins, maxx = points.maxx] { return semioptimize(bins, maxx); },
              [this](const Tsemioptimum& best) {
                semitab.takeoptimum(best);
                semicolumnsplot();
              });
}

void TgriddingForm::compute() {
  if (!arr || busy->processing()) return;
  Tgriddingoptions o;
  o.M = rowNumber->value();
  o.N = columnNumber->value();
  // The node spacing divides by M - 1 and N - 1, so a single row or column has no defined spacing.
  if (o.M < 2) {
    dialogs().showerror(QStringLiteral("Invalid numerical value for rows"));
    return;
  }
  if (o.N < 2) {
    dialogs().showerror(QStringLiteral("Invalid numerical value for columns"));
    return;
  }
  o.method = method();
  if (o.method == Tgriddingmethod::kriging && semivarmodel < 0) {
    dialogs().showerror(QStringLiteral("Semivariogram not specified"));
    return;
  }
  o.nn = nnNumber->value();
  o.semi = semitab.semi;
  o.semi.model = static_cast<Tsemimodel>(semivarmodel);
  o.crossvalidate = crossvalCheck->isChecked();
  // The task owns copies of the points and options. The same o goes on to showgrid, which
  // therefore sees the settings of this run whatever the controls say by then.
  task->startreporting(
      [p = points, o](const Tbackgroundtask::Treporter& reporter) {
        return griddingcompute(p, o, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, o](Tgriddingresult& r) { showgrid(r, o); });
}

// Both failure branches return before a member is changed, so the last good grid, map and tables
// stay as they were. On success the matrices are moved out of r, which is left without them.
void TgriddingForm::showgrid(Tgriddingresult& r, const Tgriddingoptions& o) {
  if (r.failure == Tgriddingfailure::neighbourhood) {
    dialogs().showerror(QStringLiteral("Invalid neighbourhood value"));
    return;
  }
  if (r.failure == Tgriddingfailure::singular) {
    dialogs().showerror(QStringLiteral("Error in Gauss - singular matrix"));
    return;
  }
  grd = std::move(r.grd);
  varians = std::move(r.varians);
  square = r.square;
  // M, N and square must change together with the matrices, since cells() and the loops of the
  // output methods index and place the nodes by them.
  M = o.M;
  N = o.N;
  if (o.crossvalidate) arrzjack = std::move(r.jack);
  // Has to be set before columnsplot, which returns at once while it is false.
  computed = true;
  columnsplot();
  fillnumbers();
  fillcrossval();
}

}  // namespace vemra
