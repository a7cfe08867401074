/*
 * Draws a selection on a background task first and later redraws the held columns directly.
 * execute checks the fetched columns and derives their bins and range before draw starts a run;
 * the run works on its own copies of the selection and options, and its hand-back stores the
 * columns, fills the controls and shows picture and table. From then on a change in the histogram
 * controls goes to columnsplot, which reads the settings afresh through options. Until the first
 * hand-back no columns are held, so columnsplot and fillgrid do nothing.
 */
#include "histogramUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/plot.h>
#include <graph/preparedpicture.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

Tframetraits histogramtraits() {
  Tframetraits t(QStringLiteral("Histogram"), QSize(428, 402));
  t.helppage = QStringLiteral("histogram.html");
  t.plotcaption = QStringLiteral("Histogram");
  return t;
}

}  // namespace

ThistogramForm::ThistogramForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, histogramtraits(), [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
  // The table is refilled along with the picture because its rows depend on the bins and range
  // that these controls hold.
  histogram = new Thistogramcontrols(frame.optionsColumn, true, [this] {
    columnsplot();
    fillgrid();
  });
  confidenceCheck = frame.addoption(QStringLiteral("95% confidence"));
  // Inserting at the index of "Fit normal" puts the box just above it. This needs the controls
  // built with curves, since normalCheck is null otherwise.
  frame.optionsColumn->insertWidget(frame.optionsColumn->indexOf(histogram->normalCheck), confidenceCheck);
  bihistogramCheck = frame.addoption(QStringLiteral("Bihistogram"));
  bihistogramCheck->setEnabled(false);
  frame.optionsColumn->addStretch();
  numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  // The bins and range a redraw run reads.
  busy = addframebusystate(this, frame, {histogram->binsSpin, histogram->startEdit, histogram->endEdit});
  task = new Tbackgroundtask(busy);
}

// What a run hands back: the picture, whether the bins had a spread, and
// the table.
struct ThistogramForm::Tdrawn {
  Tpreparedpicture picture;
  bool spread = true;
  Tpreparedgrid table;
};

void ThistogramForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  // The split replaces the fetched column before the refusal check, so that the check and the
  // range both see the groups as separate columns.
  if (fresh->numcolumns == 1) {
    TcolumnsP split;
    document().getgroups_ascolumns(fresh, split);
    fresh = std::move(split);
  }
  if (const QString refusal = histogramrefusal(*fresh); !refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return;
  }
  // Only the check boxes survive from the current settings; histogramrange overwrites bins, start
  // and end with those of the new selection.
  Thistogramoptions o = options();
  histogramrange(*fresh, o.bins, o.start, o.end);
  // The hand-back compares o with the controls. Bins of 1200 left in o would never equal the 1000
  // that the box holds, and would cause a needless redraw.
  o.bins = std::clamp(o.bins, 1, 1000);  // as "Bins:" holds them
  // Matches setbins, which unchecks the box for any other number of columns, so that o and the
  // controls agree afterwards.
  if (fresh->numcolumns != 2) o.bihistogram = false;
  frame.showwindow();
  draw(std::move(fresh), o, true);
}

void ThistogramForm::draw(std::shared_ptr<const Tcolumns> selection, const Thistogramoptions& o, bool fresh) {
  // Everything the run needs is captured by value, and the picture and the decimal separator are
  // obtained before it starts, so the run itself reads no controls.
  task->startstoppable(
      [selection, o, picture = frame.preparepicture(fresh),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        // Named, so that it lives until the run returns and not just to the end of this statement.
        const Tinterruptscope stops = reporter.checkscope();
        Tdrawn drawn{picture, true, prepareresultgrid()};
        drawpicture(drawn.picture, [&](grcontext& g) {
          drawn.spread = histogramplot(g, *selection, o);
          plot(g);
        });
        histogramnumbers(*drawn.table, *selection, o.bins, o.start, o.end, separator);
        return drawn;
      },
      [this, selection, o, fresh](Tdrawn& drawn) {
        // Stored first, because the repeat run and columnsplot below both draw from columns.
        columns = selection;
        // A repeat run leaves the controls alone, as they are the source of its options.
        if (fresh) setbins(*selection, o);
        showprepared(*numbersGrid, *drawn.table);
        // If the picture is not taken, another run is queued with the settings current at that
        // time. The return leaves the spread message to that run.
        if (!frame.showpicture(drawn.picture, fresh)) {
          busy->whenidle([this] { draw(columns, options(), false); });
          return;
        }
        if (!drawn.spread) shownospread();
        if (options() != o) columnsplot();  // an option changed while the run drew
      });
}

// The bins, start and end of a new selection into the controls, and the
// bihistogram offered for two columns only.
void ThistogramForm::setbins(const Tcolumns& selection, const Thistogramoptions& o) {
  // The exact doubles go in beside their texts, so rounding in the display does not move the
  // range.
  histogram->setvalues(o.bins, o.start, o.end, floattostr(o.start), floattostr(o.end));
  // Unchecking the box must not signal a redraw in the middle of the hand-back.
  const QSignalBlocker quiet(bihistogramCheck);
  if (selection.numcolumns != 2) bihistogramCheck->setChecked(false);
  bihistogramCheck->setEnabled(selection.numcolumns == 2);
}

Thistogramoptions ThistogramForm::options() const {
  Thistogramoptions o;
  o.bins = histogram->numbins;
  o.start = histogram->startbin;
  o.end = histogram->endbin;
  o.confidence = confidenceCheck->isChecked();
  o.normal = histogram->normalCheck->isChecked();
  o.kernel = histogram->kernelCheck->isChecked();
  o.flip = histogram->flipCheck->isChecked();
  o.bihistogram = bihistogramCheck->isChecked();
  return o;
}

void ThistogramForm::columnsplot() {
  if (!columns) return;
  // The graph is completed even without spread, and the message follows only after endgraph.
  const bool spread = histogramplot(frame.startgraph(), *columns, options());
  frame.endgraph();
  if (!spread) shownospread();
}

void ThistogramForm::shownospread() { dialogs().showerror(QStringLiteral("No spread in data")); }

void ThistogramForm::fillgrid() {
  if (columns)
    histogramnumbers(*numbersGrid, *columns, histogram->numbins, histogram->startbin, histogram->endbin,
                     decimalseparator());
}

}  // namespace vemra
