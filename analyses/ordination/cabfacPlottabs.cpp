// The CABFAC window's plot tabs: the scatter plot of two rotated factors, the
// score plot of one factor's taxon scores and the reconstruction plot of the
// observed against the reconstructed environmental variable.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/ordinationscatter.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "cabfacUnit.h"
#include "cabfaccrossval.h"
#include "calibrationwindow.h"
#include "pcaplots.h"
#include "reconstructionplot.h"

namespace vemra {
namespace {

constexpr TalphaColor cabfacbarcolor = 0xFFD2B48Cu;

}  // namespace

// The two factor lists stay empty here; showmodel fills them, and until then columnsplot1 returns
// at once.
QWidget* TcabfacForm::scatterpage() {
  scatterBox = plotpaintbox(this, QSize(437, 343));
  QVBoxLayout* c;
  QWidget* page = plotpage(scatterBox, c);
  pc1Combo = addcombo(c, "X axis:");
  pc2Combo = addcombo(c, "Y axis:");
  overlays = addoverlaychecks(c);
  c->addStretch();
  setdisplayonly({pc1Combo, pc2Combo});
  for (QComboBox* combo : {pc1Combo, pc2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      // computed is set by showmodel, so an index change before the first model draws nothing.
      if (computed) columnsplot1();
    });
  for (QCheckBox* box : overlays.all()) connect(box, &QCheckBox::toggled, this, &TcabfacForm::columnsplot1);
  return page;
}

QWidget* TcabfacForm::scorepage() {
  scoresBox = plotpaintbox(this, QSize(437, 343));
  scoresBox->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(scoresBox, c);
  compoCombo = addcombo(c, "Component");
  setdisplayonly({compoCombo});
  c->addStretch();
  connect(compoCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (computed) columnsplot2();
  });
  return page;
}

QWidget* TcabfacForm::reconstructionpage() {
  reconstructionBox = plotpaintbox(this, QSize(437, 343));
  reconstructionBox->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(reconstructionBox, c);
  crossvalCombo = addcombo(c, "Cross validation:");
  // The order must match Tcabfaccrossval, because columnsplot3 casts the current index to it. The
  // items are added before the connect below, so selecting the first one starts no run.
  crossvalCombo->addItems({QStringLiteral("None"), QStringLiteral("Leave one out"), QStringLiteral("10-fold"),
                           QStringLiteral("5-fold"), QStringLiteral("2-fold")});
  reconoverlays = addoverlaychecks(
      c, {Toverlaybox::ellipses, Toverlaybox::hulls, Toverlaybox::rowlabels, Toverlaybox::grouplabels});
  r2Label = addvaluerow(c, QStringLiteral("R2:"));
  rmsepLabel = addvaluerow(c, QStringLiteral("RMSE:"));
  c->addStretch();
  connect(crossvalCombo, &QComboBox::currentIndexChanged, this, [this] {
    // The choice waits for the running task to end: columnsplot3 returns without effect while the
    // window is busy, and the change would be lost.
    if (computed) busy->whenidle([this] { columnsplot3(); });
  });
  // An overlay change also goes through columnsplot3 and so computes the reconstruction again, as
  // its values are not kept in the window.
  for (QCheckBox* box : reconoverlays.all())
    connect(box, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { columnsplot3(); }); });
  return page;
}

void TcabfacForm::columnsplot1() {
  if (!arr || pc1Combo->count() == 0) return;
  // The graph is created at the first drawing and reused afterwards, with this method as its
  // redraw callback.
  if (!grc1) {
    grc1 = newboxgraph(*scatterBox, this, [this] { columnsplot1(); });
    setupscattergraph(*grc1);
  }
  grcontext& g = *grc1;
  cleargraph(g);
  updatescale(g);
  g.legend = overlays.grouplegend->isChecked();
  // List entry 0 is factor 1, hence the + 1 that gives the column of model.F.
  const std::int32_t a = pc1Combo->currentIndex() + 1, b = pc2Combo->currentIndex() + 1;
  g.xlabeltext = QStringLiteral("Factor %1").arg(a);
  g.ylabeltext = QStringLiteral("Factor %1").arg(b);
  TarrayD x(eig.M + 1), y(eig.M + 1);
  for (std::int32_t r = 1; r <= eig.M; ++r) {
    x[r] = model.F[r][a];
    y[r] = model.F[r][b];
  }
  plotordinationrows(g, x, y, *arr, TarrayDD(), overlayoptions(overlays, Toverlayorder::hullsfirst));
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

void TcabfacForm::columnsplot2() {
  if (!arr || compoCombo->count() == 0) return;
  if (!grc2) {
    grc2 = newboxgraph(*scoresBox, this, [this] { columnsplot2(); });
    grc2->axes = true;
    grc2->centerAx = true;
  }
  grcontext& g = *grc2;
  cleargraph(g);
  g.ylabeltext = QStringLiteral("Score");
  updatescale(g);
  const std::int32_t c = compoCombo->currentIndex() + 1;
  // One bar for each taxon: the length is eig.N, which leaves out the environmental column, and
  // taxonnames drops the same column from the names.
  TarrayD v(eig.N + 1);
  for (std::int32_t i = 1; i <= eig.N; ++i) v[i] = model.A[i][c];
  plotnamedbars(g, v, taxonnames(), cabfacbarcolor);
  finishnamedbars(g, eig.N);
  plot(g);
  scoresBox->update();
}

// Removes the plot and both figures of an earlier fit, so that they do not stand beside a model
// that has no regression. Without a graph yet, only the labels need clearing.
void TcabfacForm::clearreconstruction() {
  r2Label->clear();
  rmsepLabel->clear();
  if (!grc3) return;
  cleargraph(*grc3);
  plot(*grc3);
  reconstructionBox->update();
}

void TcabfacForm::columnsplot3() {
  // A call made while a task runs is dropped here, which is why callers go through busy->whenidle.
  if (!arr || !hasenv || busy->processing()) return;
  if (!model.regressed) {
    clearreconstruction();
    return;
  }
  const std::int32_t M = eig.M;
  // The work gets its inputs as captures and does not read the window's members; only the
  // hand-back, showreconstruction, touches the widgets.
  task->startreporting(
      [method = static_cast<Tcabfaccrossval>(crossvalCombo->currentIndex()), taxa = taxa, env = env,
       fitted = model.Yhatct, M, N = eig.N](const Tbackgroundtask::Treporter& reporter) {
        return cabfacreconstruct(method, taxa, env, fitted, M, N,
                                 [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Tcabfacreconstruction& rec) { showreconstruction(rec); });
}

void TcabfacForm::showreconstruction(const Tcabfacreconstruction& rec) {
  if (!rec.refusal.isEmpty()) {
    dialogs().showerror(rec.refusal);
    return;
  }
  // plotreconstruction hands r back through its last argument. When it returns false, the labels
  // keep their text.
  double r = 0;
  if (!plotreconstruction(grc3, *reconstructionBox, this, [this] { columnsplot3(); }, *arr, env, rec.values,
                          overlayoptions(reconoverlays), r))
    return;
  const std::int32_t M = eig.M;
  // The mean square error divides by M, with no correction for the fitted coefficients: residuals
  // 3 and 4 give ss 25 and, with M = 2, the root of 12.5, about 3.54.
  double ss = 0;
  for (std::int32_t i = 1; i <= M; ++i) ss += (rec.values[i] - env[i]) * (rec.values[i] - env[i]);
  r2Label->setText(myfloat(r * r, 5, 2));
  rmsepLabel->setText(myfloat(std::sqrt(ss / M), 4, 2));
}

}  // namespace vemra
