/*
 * Runs the two-way ANOVA in the background and shows its text, post-hoc grid and graph of cell
 * means. Both a fresh selection from execute() and a change of design go through the member
 * twoanova, which hands a shared record to the task and stores record and results together once
 * the analysis is accepted. Its done callback then decides what else happens: a first run draws
 * the graph and shows the window, while a refused design clears the tables. Changing the post-hoc
 * view only redraws the stored results.
 */
#include "twowayANOVAUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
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
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "meanstab.h"
#include "twowayposthocgrid.h"
#include "twowaytexts.h"

namespace vemra {

TtwowayANOVAForm::TtwowayANOVAForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so it must be created with new and not be used through a kept
  // pointer afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-way ANOVA"));
  resize(649, 447);

  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("Two-way ANOVA"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  // The lambda reads arr and result when the graph is built, not here, where arr is still null.
  meanstab = new Tmeanstab(
      this, [this] { return meansgraphdata(arr.get(), result.meang, result.r, result.c); }, QSize(489, 380));
  results->addpage(meanstab, QStringLiteral("Graph of means"), [this] { return meanstab->meansBox->bitmap; });
  posthocCombo = new QComboBox;
  // showresults casts the index of this list to Tposthocview, so the order of the items must
  // follow that enumeration.
  posthocCombo->addItems({QStringLiteral("Factor A, p values"), QStringLiteral("Factor A, Q values"),
                          QStringLiteral("Factor B, p values"), QStringLiteral("Factor B, Q values"),
                          QStringLiteral("Interactions")});
  posthocGrid = results->addgrid(QStringLiteral("Tukey's post-hoc"), posthocCombo, true);

  anovaCombo = new QComboBox;
  // The index is cast to Ttwowaydesign: item 2, "Nested fixed", must be nestedfixed.
  anovaCombo->addItems({QStringLiteral("Fixed effects"), QStringLiteral("Random effects"),
                        QStringLiteral("Nested fixed"), QStringLiteral("Nested random")});
  buttons = new Tstandardbuttons(this, results, QStringLiteral("twowayanova.html"));
  buttons->setgraphsettings([this] {
    if (meanstab->grc) showgraphsettings(*meanstab->grc);
  });
  setdisplayonly({posthocCombo, meanstab->flipCheck, meanstab->ARadio, meanstab->BRadio});
  busy = new Tbusystate(this, {buttons->closeButton, anovaCombo});
  task = new Tbackgroundtask(busy);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buttons);
  bottom->addWidget(anovaCombo);
  bottom->addStretch();
  busy->addto(bottom);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(bottom);

  // A design chosen during a run is analysed once the run has ended.
  connect(anovaCombo, &QComboBox::currentIndexChanged, this,
          [this] { busy->whenidle([this] { anovaComboChange(); }); });
  // Connected after the lists are filled, because adding the first item to an empty QComboBox
  // moves its index from -1 to 0 and emits this signal.
  connect(posthocCombo, &QComboBox::currentIndexChanged, this,
          [this] { busy->whenidle([this] { posthocComboChange(); }); });
}

void TtwowayANOVAForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  twoanova(std::move(fresh), [this](bool accepted) {
    if (!accepted) return;
    // The graph reads arr and result, so it is built only after the run has stored them, and
    // before the window appears.
    columnsplot();
    show();
  });
}

void TtwowayANOVAForm::columnsplot() { meanstab->columnsplot(); }

void TtwowayANOVAForm::twoanova(std::shared_ptr<const Tmyarray> selection, std::function<void(bool)> done) {
  const auto design = static_cast<Ttwowaydesign>(anovaCombo->currentIndex());
  // The job works on its own copies of the design and the shared pointer, so it touches no widget
  // and the record stays alive until the job is done. The qualified name picks the free function
  // over this member.
  task->start([selection, design] { return vemra::twoanova(*selection, design); },
              [this, selection, done = std::move(done)](Ttwowayanova& found) {
                const bool accepted = showrunboxes({}, found.refusal);
                if (accepted) {
                  // Replaced as a pair: the level numbers in result index the group names in arr,
                  // so one must never be shown with the other's predecessor.
                  arr = selection;
                  result = std::move(found);
                  showresults();
                }
                done(accepted);
              });
}

void TtwowayANOVAForm::showresults() {
  tableshown_ = true;
  anova_HTMLText->setmarkup(twowaytext(result, arr->group1name, arr->group2name));
  // Nested designs have no post-hoc comparisons: the grid is emptied (so that
  // "Copy" takes nothing of an earlier run) and its view, the grid's parent,
  // hidden.
  const bool nested = nesteddesign(result.design);
  qobject_cast<QWidget*>(posthocGrid->parent())->setVisible(!nested);
  if (nested) {
    posthocGrid->setrowcount(0);
    posthocGrid->setcolcount(0);
  } else {
    fillposthocgrid(*posthocGrid, result, arr->group1names, arr->group2names,
                    static_cast<Tposthocview>(posthocCombo->currentIndex()));
  }
}

// A design that the data refuse stays chosen, and no table of another design
// stays beside its message; the graph of the cell means is the same in every
// design and stays.
void TtwowayANOVAForm::anovaComboChange() {
  if (!arr) return;
  twoanova(arr, [this](bool accepted) {
    if (accepted) return;
    // result still holds the last accepted design here. With the flag down, a change of view
    // cannot bring its table back beside the refusal.
    tableshown_ = false;
    anova_HTMLText->setmarkup(QString());
    posthocGrid->setrowcount(0);
    posthocGrid->setcolcount(0);
  });
}

// Another view of the comparisons held.
void TtwowayANOVAForm::posthocComboChange() {
  if (arr && tableshown_) showresults();
}

}  // namespace vemra
