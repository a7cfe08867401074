/*
 * Draws a radar chart by two routes. A new selection goes from execute to draw, which fills a
 * prepared picture on the background task and takes selection and picture together at the
 * hand-back. A changed option goes to columnsplot, which redraws the held selection directly in
 * the calling thread. The two can overlap, so the hand-back compares the options it drew with the
 * current ones.
 */
#include "radarUnit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/plot.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>

namespace vemra {

namespace {

Tframetraits radartraits() {
  Tframetraits t(QStringLiteral("Radar chart"), QSize(390, 380));
  t.panzoom = false;
  t.newgraph = false;
  t.helppage = QStringLiteral("radar.html");
  return t;
}

}  // namespace

TradarForm::TradarForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, radartraits(), [this] { columnsplot(); }, setupradar) {
  QVBoxLayout* type = frame.addgroup(QStringLiteral("Grid type"));
  typeNonebutton = new QRadioButton(QStringLiteral("None"));
  typeRadarbutton = new QRadioButton(QStringLiteral("Radar"));
  typePolarbutton = new QRadioButton(QStringLiteral("Polar"));
  typeRadarbutton->setChecked(true);
  QVBoxLayout* density = frame.addgroup(QStringLiteral("Grid density"));
  densityCoarsebutton = new QRadioButton(QStringLiteral("Coarse"));
  densityFinebutton = new QRadioButton(QStringLiteral("Fine"));
  densityCoarsebutton->setChecked(true);
  for (QRadioButton* r : {typeNonebutton, typeRadarbutton, typePolarbutton, densityCoarsebutton, densityFinebutton}) {
    (r == densityCoarsebutton || r == densityFinebutton ? density : type)->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) columnsplot();
    });
  }
  setdisplayonly({typeNonebutton, typeRadarbutton, typePolarbutton, densityCoarsebutton, densityFinebutton});
  pointsCheck = frame.addoption(QStringLiteral("Show points"));
  frame.optionsColumn->addStretch();
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TradarForm::execute() {
  TmyarrayP fresh = fetchaccepted(radarrefusal, true);
  if (!fresh) return;
  frame.showwindow();
  draw(std::move(fresh), true);
}

void TradarForm::draw(std::shared_ptr<const Tmyarray> selection, bool fresh) {
  const Tradaroptions drawn = options();
  // Both closures hold the selection by shared pointer, so it lives as long as the run needs it.
  // The options are a copy taken beforehand, so the task does not read the controls.
  // preparepicture is called while the closure is built, before the task starts.
  task->startstoppable(
      [selection, drawn, picture = frame.preparepicture(fresh)](const Tbackgroundtask::Treporter& reporter) mutable {
        const Tinterruptscope stops = reporter.checkscope();
        drawpicture(picture, [&](grcontext& g) {
          radarplot(g, *selection, drawn);
          plot(g);
        });
        return picture;
      },
      [this, selection, drawn, fresh](Tpreparedpicture& picture) {
        // Taken here and not in execute, so that an option toggled during the run still redraws
        // the previous selection, which matches the picture then showing.
        arr = selection;
        M = arr->numrows;
        N = arr->numcolumns;
        // A picture that the frame does not take is drawn again once the task is idle, with fresh
        // false because the selection is already held by now.
        if (!frame.showpicture(picture, fresh))
          busy->whenidle([this] { draw(arr, false); });
        else if (options() != drawn)  // an option changed while the run drew
          columnsplot();
      });
}

Tradaroptions TradarForm::options() const {
  Tradaroptions o;
  o.grid = typeNonebutton->isChecked() ? Tradargrid::none
           : typePolarbutton->isChecked() ? Tradargrid::polar
                                          : Tradargrid::radar;
  o.fine = densityFinebutton->isChecked();
  o.points = pointsCheck->isChecked();
  return o;
}

void TradarForm::columnsplot() {
  // Before the first hand-back there is nothing to draw; an option toggled that early is caught by
  // the comparison in draw.
  if (!arr) return;
  radarplot(frame.startgraph(), *arr, options());
  frame.endgraph();
}

}  // namespace vemra
