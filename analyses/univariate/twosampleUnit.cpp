/*
 * Builds the window and moves data from the selection to the tabs. execute checks the selection,
 * replaces the held samples, fills the Mood tab at once and passes the other tabs to runtests,
 * which the "Recompute" buttons also call for a single tab. runtests hands copies of the samples
 * and options to the background task and writes the texts and notes when the results come back.
 * The tab index ties everything together: it selects the procedure, the text and the note.
 */
#include "twosampleUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/persona.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/samplevalues.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "twosampletabs.h"

namespace vemra {

namespace {

// A tab's test and its text: the computation, then the formatting of its result.
using Ttwosampleprocedure = Ttwosampletab (*)(const Ttwosamples&, const Ttwosampleoptions&, QChar);

// The procedure of each tab, in tab order.
constexpr std::array<Ttwosampleprocedure, twosampletabcount> twosampleprocedures = {
    [](const Ttwosamples& s, const Ttwosampleoptions& o, QChar sep) { return ttesttext(s, ttests(s, o), sep); },
    [](const Ttwosamples& s, const Ttwosampleoptions& o, QChar sep) { return Ftesttext(s, Ftests(s, o), sep); },
    [](const Ttwosamples& s, const Ttwosampleoptions& o, QChar sep) {
      return manntext(s, mannwhit(s, o.mwpermN, o.parallel), sep);
    },
    [](const Ttwosamples& s, const Ttwosampleoptions&, QChar sep) { return moodtext(s, moodtests(s), sep); },
    [](const Ttwosamples& s, const Ttwosampleoptions& o, QChar sep) { return kstext(s, kstests(s, o), sep); },
    [](const Ttwosamples& s, const Ttwosampleoptions&, QChar sep) { return adtext(s, adtest(s), sep); },
    [](const Ttwosamples& s, const Ttwosampleoptions&, QChar sep) { return eppstext(s, eppstest(s), sep); },
    [](const Ttwosamples& s, const Ttwosampleoptions& o, QChar sep) { return cvartext(s, cvartests(s, o), sep); }};

}  // namespace

TtwosampleForm::TtwosampleForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-sample tests"));
  resize(753, 468);

  ttest_bootN_Number = spinbox(0, 999999, 9999);
  ttest_permN_Number = spinbox(0, 999999, 9999);
  ftest_permN_Number = spinbox(0, 999999, 9999);
  mwtest_permN_Number = spinbox(0, 999999, 9999);
  kstest_permN_Number = spinbox(0, 999999, 9999);
  cv_bootN_Number = spinbox(0, 999999, 9999);
  computeButton = new QPushButton(QStringLiteral("Recompute"), this);
  F_computeButton = new QPushButton(QStringLiteral("Recompute"), this);
  mann_computeButton = new QPushButton(QStringLiteral("Recompute"), this);
  ks_computeButton = new QPushButton(QStringLiteral("Recompute"), this);
  cvar_computeButton = new QPushButton(QStringLiteral("Recompute"), this);

  resultTabs = new Tresultarea(this);
  // The tabs are added in the order of Ttwosampletabindex, because the persona looks up its note
  // by the current tab's position while runtests stores notes by the enum value.
  texts[twosampleT] = resultTabs->addtext(
      QStringLiteral("t test"),
      strip({{"Bootstrap N:", ttest_bootN_Number}, {"Permutation N:", ttest_permN_Number}}, computeButton), true);
  texts[twosampleF] = resultTabs->addtext(QStringLiteral("F test"),
                                          strip({{"Permutation N:", ftest_permN_Number}}, F_computeButton), true);
  texts[twosampleMann] = resultTabs->addtext(
      QStringLiteral("Mann-Whitney"), strip({{"Permutation N:", mwtest_permN_Number}}, mann_computeButton), true);
  texts[twosampleMood] = resultTabs->addtext(QStringLiteral("Mood median"));
  texts[twosampleKS] = resultTabs->addtext(QStringLiteral("Kolm-Smirnov"),
                                           strip({{"Permutation N:", kstest_permN_Number}}, ks_computeButton), true);
  texts[twosampleAnderson] = resultTabs->addtext(QStringLiteral("Anderson"));
  texts[twosampleEpps] = resultTabs->addtext(QStringLiteral("Epps-Singleton"));
  texts[twosampleCV] = resultTabs->addtext(QStringLiteral("Coeff of variation"),
                                           strip({{"Bootstrap N:", cv_bootN_Number}}, cvar_computeButton), true);
  // Stays in the tab until the first completed run that includes the t test overwrites it.
  texts[twosampleT]->setmarkup(QStringLiteral("Computing ..."));

  buttons = new Tstandardbuttons(this, resultTabs, QStringLiteral("twosample.html"));
  // The list takes the pointers' present values, so every control in it must have been created by
  // now.
  busy = new Tbusystate(this, {buttons->closeButton, ttest_bootN_Number, ttest_permN_Number, ftest_permN_Number,
                               mwtest_permN_Number, kstest_permN_Number, cv_bootN_Number, computeButton,
                               F_computeButton, mann_computeButton, ks_computeButton, cvar_computeButton});
  task = new Tbackgroundtask(busy);
  persona = new Tpersona(this);
  // The index is read at each call, so the note follows the tab then showing.
  persona->notesource = [this] { return notes[resultTabs->currentIndex()]; };

  QHBoxLayout* bottom = buttonrow(buttons, busy);
  bottom->addWidget(persona);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(resultTabs, 1);
  layout->addLayout(bottom);

  const std::pair<QPushButton*, int> recompute[] = {{computeButton, twosampleT},
                                                    {F_computeButton, twosampleF},
                                                    {mann_computeButton, twosampleMann},
                                                    {ks_computeButton, twosampleKS},
                                                    {cvar_computeButton, twosampleCV}};
  // The tab is copied into the handler, which outlives the local array. No stopped function is
  // passed: a recompute changes no samples or texts before its results arrive, so there is nothing
  // to restore.
  for (const auto& [button, tab] : recompute)
    connect(button, &QPushButton::clicked, this, [this, tab = tab] { runtests({tab}); });
}

// Number boxes with their captions and the tab's "Recompute" button in a row.
QWidget* TtwosampleForm::strip(std::initializer_list<std::pair<const char*, QSpinBox*>> boxes, QPushButton* button) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& [caption, box] : boxes) {
    layout->addWidget(new QLabel(QString::fromUtf8(caption), row));
    // Adding a box to the row's layout also makes the row its parent widget, in place of any
    // earlier one.
    layout->addWidget(box);
  }
  layout->addWidget(button);
  layout->addStretch();
  return row;
}

bool TtwosampleForm::processing() const { return busy->processing(); }

// The checks all work on the fresh selection and come before any member changes, which is why a
// refusal can simply return.
void TtwosampleForm::execute() {
  TcolumnsP fresh = fetchsamples();
  if (!fresh) return;
  if (fresh->columnlist.size() != 2) {
    dialogs().showerror(QStringLiteral("Two columns or groups must be selected"));
    return;
  }
  const Tcolumn& c1 = *fresh->columnlist[0];
  const Tcolumn& c2 = *fresh->columnlist[1];
  if (c1.n < 3 || c2.n < 3) {
    dialogs().showerror(QStringLiteral("At least 3 values required for each sample"));
    return;
  }
  // A stopped run takes the window back to the selection, samples and Mood
  // text it held.
  struct Theld {
    TcolumnsP columns;
    Ttwosamples samples;
    QString mood;
  };
  // Must come before the assignments below, which overwrite all three. The record sits behind a
  // shared pointer so that the handler capturing it stays copyable, as std::function requires,
  // whatever the record holds.
  auto held = std::make_shared<Theld>(Theld{std::move(columns), samples, texts[twosampleMood]->markup()});
  samples = twosamplesof(c1.name, c2.name, presentvalues(c1), presentvalues(c2));
  columns = std::move(fresh);
  show();
  // Runs here, before the task starts, so its text is already new if the task is later stopped;
  // that is why the old markup is held.
  texts[twosampleMood]->setmarkup(moodtext(samples, moodtests(samples), decimalseparator()).text);
  // The Mood tab is left out of the list because it was filled just above.
  runtests({twosampleT, twosampleF, twosampleMann, twosampleKS, twosampleAnderson, twosampleEpps, twosampleCV},
           [this, held] {
             // If the first run is stopped, this puts back an empty selection, and runtests then
             // returns at once until another execute is accepted.
             columns = std::move(held->columns);
             samples = held->samples;
             texts[twosampleMood]->setmarkup(held->mood);
           });
}

// Reads the number boxes at the moment of the call, so it belongs on the user-interface thread.
// The parallel member is not set here and keeps the value it is constructed with.
Ttwosampleoptions TtwosampleForm::options() const {
  Ttwosampleoptions o;
  o.tbootN = ttest_bootN_Number->value();
  o.tpermN = ttest_permN_Number->value();
  o.fpermN = ftest_permN_Number->value();
  o.mwpermN = mwtest_permN_Number->value();
  o.kspermN = kstest_permN_Number->value();
  o.cvbootN = cv_bootN_Number->value();
  return o;
}

// The samples, options and separator are copied into the task's function before it starts, so the
// computation touches neither the widgets nor the window's members, and edits to the boxes during
// a run do not affect it.
void TtwosampleForm::runtests(const std::vector<int>& tabs, std::function<void()> stopped) {
  if (!columns) return;
  task->startstoppable(
      [tabs, s = samples, o = options(), sep = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        // Needs a name: an unnamed temporary would be destroyed at the end of this statement,
        // before the tests in the loop run.
        const Tinterruptscope stoppable = reporter.checkscope();
        std::vector<Ttwosampletab> results;
        for (int tab : tabs) results.push_back(twosampleprocedures[tab](s, o, sep));
        return results;
      },
      [this, tabs](std::vector<Ttwosampletab>& results) {
        // Results are in the order of the tabs list, not indexed by tab: a Mann-Whitney recompute
        // has tabs = {2}, so results[0] goes to texts[2]. Texts are written only after every
        // listed test has finished, so a run never fills some of its tabs early.
        for (std::size_t i = 0; i < tabs.size(); ++i) {
          texts[tabs[i]]->setmarkup(results[i].text);
          if (results[i].hasnote) notes[tabs[i]] = results[i].note;
        }
      },
      std::move(stopped));
}

}  // namespace vemra
