/*
 * Runs the window of the analysis. The constructor builds the result pages, the buttons and the
 * task; execute hands the selection to the task, and the hand-back stores the outcome and displays
 * it. The members arr and result are replaced together there, and the graph reads both.
 */
#include "twowayrepmeasUnit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/markuptext.h>

#include "meanstab.h"
#include "twowayrepmeastext.h"

namespace vemra {

TtwowayrepmeasForm::TtwowayrepmeasForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing deletes the window, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-way repeated measures ANOVA"));
  resize(600, 409);

  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("Two-way ANOVA"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  // The function reads arr and result when it is called, not now, while both are still empty.
  meanstab = new Tmeanstab(
      this, [this] { return meansgraphdata(arr.get(), result.meang, result.a, result.b); }, QSize(381, 346));
  results->addpage(meanstab, QStringLiteral("Graph of means"), [this] { return meanstab->meansBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("twowayrepmeas.html"));
  buttons->setgraphsettings([this] {
    if (meanstab->grc) showgraphsettings(*meanstab->grc);
  });
  setdisplayonly({meanstab->flipCheck, meanstab->ARadio, meanstab->BRadio});
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

void TtwowayrepmeasForm::execute() {
  std::shared_ptr<const Tmyarray> selection = fetcharray(false);
  if (!selection) return;
  // Both functions hold the shared pointer by value, which keeps the selection alive until the
  // hand-back has run.
  task->start([selection] { return twowayrepmeas(*selection); },
              [this, selection](Ttwowayrepmeas& found) {
                if (!showrunboxes({}, found.refusal)) return;
                // The members are set before columnsplot, whose graph data come from them.
                arr = selection;
                result = std::move(found);
                anova_HTMLText->setmarkup(twowayrepmeastext(result));
                columnsplot();
                show();
              });
}

void TtwowayrepmeasForm::columnsplot() { meanstab->columnsplot(); }

}  // namespace vemra
