/*
 * Runs the normal probability plot window. execute picks the selection and draw computes picture,
 * table and text in a background task, whose finishing step shows them and stores the selection.
 * columnsplot later redraws from that stored selection directly, without a task.
 */
#include "normprobUnit.h"

#include <QVBoxLayout>

#include <graph/plot.h>
#include <graph/preparedpicture.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "normprob.h"

namespace vemra {

// What a run hands back: the picture, the table and the text of a selection.
struct TnormprobForm::Tdrawn {
  Tpreparedpicture picture;
  Tpreparedgrid table;
  Tnormprobtext result;
};

TnormprobForm::TnormprobForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, Tframetraits(QStringLiteral("Normal probability plot"), QSize(428, 402)),
            [this] { columnsplot(); }, setupnormprob) {
  correlationText = new TmarkupText;
  correlationText->setMinimumWidth(160);
  frame.optionsColumn->addWidget(correlationText, 1);
  numbersGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  busy = addframebusystate(this, frame);
  task = new Tbackgroundtask(busy);
}

void TnormprobForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  bool split = false;
  // Only a single column is split by group; if that yields just one group, the original column is
  // kept and drawn with its row attributes.
  if (fresh->numcolumns == 1) {
    TcolumnsP groups;
    document().getgroups_ascolumns(fresh, groups);
    split = groups->numcolumns > 1;
    if (split) fresh = std::move(groups);
  }
  frame.showwindow();
  draw(std::move(fresh), split, true);
}

void TnormprobForm::draw(std::shared_ptr<const Tcolumns> selection, bool split, bool fresh) {
  task->startstoppable(
      [selection, split, picture = frame.preparepicture(fresh),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stops = reporter.checkscope();
        Tdrawn drawn{picture, prepareresultgrid(), {}};
        drawpicture(drawn.picture, [&](grcontext& g) {
          drawn.result = normprobplot(g, *drawn.table, *selection, split, separator);
          plot(g);
        });
        return drawn;
      },
      [this, selection, split, fresh](Tdrawn& drawn) {
        // Stored before the picture is shown, because the retry below reads these members.
        columns = selection;
        groupdata = split;
        showprepared(*numbersGrid, *drawn.table);
        // If the picture is not accepted, the drawing is repeated once the window is idle, as a
        // redraw rather than a fresh one. Returning here holds back the text and error box until a
        // picture is shown.
        if (!frame.showpicture(drawn.picture, fresh)) {
          busy->whenidle([this] { draw(columns, groupdata, false); });
          return;
        }
        showresult(drawn.result.text, drawn.result.zerospread);
      });
}

void TnormprobForm::columnsplot() {
  // The frame may ask for a redraw before any run has finished, when there is nothing to draw.
  if (!columns) return;
  const Tnormprobtext result = normprobplot(frame.startgraph(), *numbersGrid, *columns, groupdata, decimalseparator());
  frame.endgraph();
  showresult(result.text, result.zerospread);
}

void TnormprobForm::showresult(const QString& text, bool zerospread) {
  correlationText->setmarkup(text);
  if (zerospread) dialogs().showerror(QStringLiteral("Zero standard deviation on Y"));
}

}  // namespace vemra
