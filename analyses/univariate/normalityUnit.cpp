/*
 * Shows normality tests in a table with one column per sample, and a note on reporting the first.
 * Both execute and compute end in test, which reads the Monte Carlo N, runs normalitytests on the
 * background task and, on completion, stores the selection and fills table and note from the same
 * results. The selection is held by shared pointer, so it stays alive for a run even if the
 * window's own pointer changes.
 */
#include "normalityUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/persona.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// Grid rows of the values; row 0 holds the sample names. The labels below follow the same order,
// so row r takes normalitylabels[r - 1], and the last row, 12, is why the grid has 13 rows. A new
// row must be added in all three places.
enum Tnormalityrow {
  normN = 1, normW, normpW, normA, normpA, normpAmc, normL, normpL, normpLmc, normJB, normpJB, normpJBmc
};

const char* const normalitylabels[] = {"N",           "Shapiro-Wilk W",   "  p(normal)",      "Anderson-Darling A",
                                       "  p(normal)", "  p(Monte Carlo)", "Lilliefors L",     "  p(normal)",
                                       "  p(Monte Carlo)", "Jarque-Bera JB", "  p(normal)",   "  p(Monte Carlo)"};

}  // namespace

TnormalityForm::TnormalityForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Tests for normal distribution"));
  resize(429, 370);

  results = new Tresultarea(this);
  normGrid = results->addgrid(QStringLiteral("Tests"));
  normGrid->setrowcount(13);
  normGrid->setcolcount(1);
  normGrid->setcolwidth(0, 135);  // the test names in full
  normGrid->setdefaultsizes(20, 120);
  for (int row = normN; row <= normpJBmc; ++row) normGrid->setcell(0, row, QString::fromLatin1(normalitylabels[row - 1]));

  permNumber = new QSpinBox(this);
  // 0 and 1 are accepted too: test passes M > 1 to filltable, so with either of them the simulated
  // p values read N/A.
  permNumber->setRange(0, 9999999);
  permNumber->setValue(9999);
  computeButton = new QPushButton(QStringLiteral("Recompute"), this);
  persona = new Tpersona(this);
  persona->oltraPopup->resize(181, 97);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("normality.html"));
  // The busy state is given pointers to these controls, so they must be created before it, and the
  // task after it.
  busy = new Tbusystate(this, {buttons->closeButton, permNumber, computeButton});
  task = new Tbackgroundtask(busy);

  auto* panel = new QHBoxLayout;
  panel->addWidget(new QLabel(QStringLiteral("Monte Carlo N:"), this));
  panel->addWidget(permNumber);
  panel->addWidget(computeButton);
  panel->addStretch();
  panel->addWidget(persona);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(panel);
  layout->addLayout(buttonrow(buttons, busy));

  connect(computeButton, &QPushButton::clicked, this, &TnormalityForm::compute);
}

void TnormalityForm::execute() {
  TcolumnsP fresh = fetchsamples();
  if (!fresh) return;
  show();
  test(std::move(fresh));
}

void TnormalityForm::compute() {
  // columns is set when a run hands back its results, so Recompute does nothing until a first run
  // has finished. A press while a run is going on is ignored.
  if (columns && !busy->processing()) test(columns);
}

// The selection is taken with the results: a stopped run leaves the earlier
// selection and table.
void TnormalityForm::test(std::shared_ptr<const Tcolumns> selection) {
  const std::int32_t M = permNumber->value();
  // The first function works on the task and uses only its captured copies; the second receives
  // the finished results and writes the widgets. M is captured by value in both, so the N/A cells
  // follow the N the run used and not what the spin box shows by then.
  task->startreporting(
      [selection, M](const Tbackgroundtask::Treporter& reporter) {
        // Must stay alive during the call below, whose Monte Carlo loops check for a stop.
        const Tinterruptscope stoppable = reporter.checkscope();
        return normalitytests(*selection, M, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this, selection, M](std::vector<Tnormalitycolumn>& tests) {
        columns = selection;
        filltable(tests, M > 1);
        persona->setnote(note(tests));
      });
}

void TnormalityForm::filltable(const std::vector<Tnormalitycolumn>& tests, bool montecarlo) {
  Tgrid& g = *normGrid;
  const int cols = static_cast<int>(tests.size()) + 1;
  g.beginupdate();
  g.setcolcount(cols);
  // Column 0 keeps the test names. With three samples cols is 4, and columns 1 to 3 are cleared in
  // rows 0 to 12.
  g.clearcells(1, 0, cols - 1, 12);
  // Plain color is set in all these cells up front, because an untested column leaves the next
  // loop early and gets no color there.
  for (int c = 1; c < cols; ++c)
    for (int row = normN; row <= normpJBmc; ++row) g.setcellcolor(c, row, plaincolor);
  for (int c = 1; c < cols; ++c) {
    const Tnormalitycolumn& t = tests[static_cast<std::size_t>(c - 1)];
    g.setcell(c, 0, t.name);
    if (!t.tested) continue;
    g.setcell(c, normN, QString::number(t.n));
    const auto put = [&](int row, double value) { g.setcell(c, row, myfloat(value, 4, 2)); };
    // Writes a p value and highlights it below 0.05; the comparison is strict, so 0.05 itself
    // stays plain. A simulated p without Monte Carlo samples becomes N/A and is never highlighted.
    const auto prob = [&](int row, double p, bool simulated) {
      if (simulated && !montecarlo) {
        g.setcell(c, row, QStringLiteral("N/A"));
        return;
      }
      put(row, p);
      g.setcellcolor(c, row, p < 0.05 ? significantcolor : plaincolor);
    };
    put(normW, t.w);
    prob(normpW, t.pw, false);
    put(normA, t.a2);
    prob(normpA, t.pa2, false);
    prob(normpAmc, t.pa2mc, true);
    put(normL, t.l);
    prob(normpL, t.pl, false);
    prob(normpLmc, t.plmc, true);
    put(normJB, t.jb);
    prob(normpJB, t.pjb, false);
    prob(normpJBmc, t.pjbmc, true);
  }
  g.endupdate();
}

// The note is markup, so less-than and greater-than signs in its text are written as entities.
QString TnormalityForm::note(const std::vector<Tnormalitycolumn>& tests) const {
  QString s = QStringLiteral(
      "<i>Oltra says:</i> Tests for normal distribution are almost never useful! Why? The null hypothesis is that "
      "the sample was taken from a normally distributed population, but this is never the case. So either you get a "
      "significant departure from normality (p &lt; 0.05), which tells you what you already knew, or you do not "
      "(p &gt; 0.05) which only means the sample size is too small.<br><br>Anyway, the best test here is probably "
      "Shapiro-Wilk. ");
  s += tests.size() == 1 ? QStringLiteral("You ") : QStringLiteral("For the first sample, you ");
  s += QStringLiteral("can report this as e.g. ");
  if (tests.empty() || !tests.front().tested) return s;
  const Tnormalitycolumn& t = tests.front();
  s += QLatin1Char('"');
  s += t.pw < 0.05 ? QStringLiteral("The distribution is significantly non-normal ")
                   : QStringLiteral("The distribution is not significantly different from normal ");
  s += QStringLiteral("(Shapiro-Wilk test, <i>W</i> = ") + myfloat(t.w, 3, 2) + QStringLiteral(", <i>p</i> ");
  // A p of 0.00003 is written as below 0.0001, whereas 0.0123 is printed as a number after an
  // equals sign.
  s += t.pw < 0.0001 ? QStringLiteral("&lt; 0.0001") : QStringLiteral("= ") + myfloat(t.pw, 3, 2);
  s += QStringLiteral(")\"");
  return s;
}

}  // namespace vemra
