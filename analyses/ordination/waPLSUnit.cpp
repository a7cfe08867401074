#include "waPLSUnit.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "reconstructionplot.h"

namespace vemra {

TwaPLSForm::TwaPLSForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("WA-PLS"));
  resize(720, 520);

  ncompSpin = new QSpinBox;
  ncompSpin->setRange(1, 20);
  ncompSpin->setValue(1);
  frame = calibrationframe(this, {new QLabel(QStringLiteral("Components:")), ncompSpin}, QStringLiteral("wapls.html"),
                           grc, [this] { plot_x_vs_xhat(); });
  task = new Tbackgroundtask(frame.busy);
  // Shown while a failed fit leaves the plot empty.
  sethint(frame.plottab.box, QStringLiteral("Choose fewer components or another selection"));
  connect(ncompSpin, &QSpinBox::valueChanged, this, [this] { frame.busy->whenidle([this] { compute(); }); });
}

TwaPLSForm::~TwaPLSForm() { freegraph(grc); }

namespace {

// The fit on all modern samples, then, with downcore samples, the bootstrap:
// each half of the bar.
TwaPLSForm::Twaplsrun waplsrun(const TarrayDD& yy, const TarrayD& xx, const Tcalibrationsplit& split,
                               std::int32_t taxa, std::int32_t p, const Tbackgroundtask::Treporter& reporter) {
  const auto half = [&reporter](int base) {
    return [&reporter, base](int percent) { reporter.progress(base + percent / 2); };
  };
  TwaPLSForm::Twaplsrun ran;
  ran.fit = waplsanalysis(yy, xx, split.nmod, split.npal, taxa, p, half(0));
  if (ran.fit.refusal.isEmpty() && split.npal > 0)
    ran.boot = waplsbootstrap(yy, xx, split.nmod, split.npal, taxa, p, waplscycles, half(50));
  return ran;
}

}  // namespace

void TwaPLSForm::run(const TarrayDD& yy, const TarrayD& xx, const Tcalibrationsplit& split, std::int32_t taxa,
                     const std::function<void(Tfitend, Twaplsrun&)>& then) {
  task->startreporting(
      [yy, xx, split, taxa, p = ncompSpin->value()](const Tbackgroundtask::Treporter& reporter) {
        return waplsrun(yy, xx, split, taxa, p, reporter);
      },
      [this, then](Twaplsrun& ran) {
        // The results follow once the window is idle again, when its plot
        // can be drawn.
        frame.busy->whenidle([this, then, held = std::make_shared<Twaplsrun>(std::move(ran))] {
          then(fitend(*held), *held);
        });
      },
      [this] { keepcomponents(); });
}

TwaPLSForm::Tfitend TwaPLSForm::fitend(const Twaplsrun& ran) {
  if (!showrunboxes({}, ran.fit.refusal)) return Tfitend::failed;
  if (ran.boot.singular)
    dialogs().showwarning(QStringLiteral("Bootstrap stopped: singular matrix - reduce the number of components"));
  return Tfitend::fitted;
}

void TwaPLSForm::execute() {
  Tcalibrationsplit split;
  TmyarrayP fresh = fetchcalibration(Tcalibrationkind::weightedaveraging, split, *this);
  if (!fresh) return;
  TarrayDD yy = calibrationtaxa(*fresh, 1, split.nmod + split.npal);
  TarrayD xx(split.nmod + 1);
  for (std::int32_t i = 1; i <= split.nmod; ++i) xx[i] = fresh->arr[i][1];
  const std::int32_t taxa = fresh->numcolumns - 1;
  run(yy, xx, split, taxa,
      [this, data = std::shared_ptr<Tmyarray>(std::move(fresh)), yy, xx, split, taxa](Tfitend end, Twaplsrun& ran) {
        // A failed fit holds the selection too, with "Components:" as the
        // user set it, so that fewer components can be tried on it.
        nmod = split.nmod;
        npal = split.npal;
        ntax = taxa;
        y = yy;
        x = xx;
        arr = std::make_unique<Tmyarray>(std::move(*data));
        if (grc) reconstructiontitles(*grc, *arr);
        show();
        if (takefit(end, std::move(ran.fit), ran.boot)) warnnodowncore(split);
      });
  // The window shows during the run, with its "Stop".
  show();
}

void TwaPLSForm::compute() {
  if (!arr || frame.busy->processing()) return;
  const Tcalibrationsplit split{nmod, npal, npal == 0, {}};
  run(y, x, split, ntax, [this](Tfitend end, Twaplsrun& ran) { takefit(end, std::move(ran.fit), ran.boot); });
}

void TwaPLSForm::keepcomponents() {
  if (!arr) return;
  const QSignalBlocker quiet(ncompSpin);
  ncompSpin->setValue(ncomp);
}

bool TwaPLSForm::takefit(Tfitend end, Twaplsresult fit, const Twaplsbootstrap& boot) {
  ncomp = ncompSpin->value();
  result = std::move(fit);
  if (end == Tfitend::fitted) return showresults(boot);
  // No results beside the message: those shown were of other data or
  // components.
  clearcalibration(frame);
  return false;
}

namespace {

// RMSE or RMSEP in the general format; "?" when no estimate could be
// compared with its observed value (every leave-one-out fit failed).
QString waplserror(double e) {
  return std::isfinite(e) ? generalfloattext(e, 5, 2, localedecimalseparator()) : QStringLiteral("?");
}

}  // namespace

bool TwaPLSForm::showresults(const Twaplsbootstrap& boot) {
  frame.rmseLabel->setText(waplserror(result.rmse));
  frame.rmsepLabel->setText(waplserror(result.rmsep));
  Tgrid& g = *frame.optimaGrid;
  g.beginupdate();
  g.setcolcount(2);
  g.setrowcount(ntax + 1);
  g.clearcells(0, 0, 1, ntax);
  g.setcell(0, 0, QStringLiteral("Species"));
  g.setcell(1, 0, QStringLiteral("u hat"));
  for (std::int32_t k = 1; k <= ntax; ++k) {
    g.setcell(0, k, arr->colnames.value(k));
    g.setcell(1, k, calibrationvalue(result.uhat[k], 4, 2));
  }
  g.endupdate();
  fillcalibrationrecon(*frame.reconGrid, *arr, nmod, npal, result.xpal, true);
  if (!boot.singular && npal > 0) {
    frame.reconGrid->beginupdate();
    for (std::int32_t j = 1; j <= npal; ++j) frame.reconGrid->setcell(2, j, calibrationvalue(boot.rmsep[j], 4, 2));
    frame.reconGrid->endupdate();
  }
  fillcalibrationcrossval(*frame.crossvalGrid, *arr, nmod, x, result.crossval);
  return plot_x_vs_xhat();
}

bool TwaPLSForm::plot_x_vs_xhat() {
  // A failed fit, like none, has no estimates.
  if (!arr || result.xhat.empty() || frame.busy->processing()) return false;
  return calibrationplot(frame.plottab, grc, this, [this] { plot_x_vs_xhat(); }, *arr, x, result.xhat,
                         [](double r2) { return myfloat(r2, 4, 2); });
}

}  // namespace vemra
