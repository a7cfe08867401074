/*
 * Window for the runs test: fetches one column of values, runs the test as a background task and
 * shows its figures. execute brings in new data, while a change of preprocessing goes through
 * compute, which reuses the values kept in vec; both meet in start. vec is set only when a result
 * arrives, so it holds the series of the last finished test.
 */
#include "runsUnit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "onecolumnwindow.h"
#include "sequencetests.h"

namespace vemra {

namespace {

// Only Z and p depend on the defined flag; the Monte Carlo p is printed in either case.
QString runstext(const Trunstest& t) {
  const QString undefined = QStringLiteral("Undefined");
  auto number = [](double x) { return myfloat(x, 5, 2); };
  return tabbedline(QStringLiteral("<b><i>N</i><sub>1</sub>:</b>"), QString::number(t.N1)) +
         tabbedline(QStringLiteral("<b><i>N</i><sub>2</sub>:</b>"), QString::number(t.N2)) +
         tabbedline(QStringLiteral("<b>Runs:</b>"), QString::number(t.R)) +
         tabbedline(QStringLiteral("<b>Expected runs:</b>"), number(t.E)) +
         tabbedline(QStringLiteral("<b><i>Z</i></b>"), t.defined ? number(t.Z) : undefined) +
         tabbedline(QStringLiteral("<b><i>p</i>(random):</b>"), t.defined ? number(t.p) : undefined) +
         tabbedline(QStringLiteral("<b>Monte Carlo <i>p</i>:</b>"), number(t.montecarlop));
}

}  // namespace

// The window deletes itself on closing, so it must be created with new. The default radio button
// is checked before the signals are connected, so that building the window starts no computation.
TrunsForm::TrunsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Runs test"));
  resize(560, 300);
  auto* group = new QGroupBox(QStringLiteral("Preprocessing"));
  auto* radios = new QVBoxLayout(group);
  noneRadio = new QRadioButton(QStringLiteral("None (binary data)"));
  meanRadio = new QRadioButton(QStringLiteral("Runs about the mean"));
  diffRadio = new QRadioButton(QStringLiteral("Runs up and down (on differences)"));
  for (QRadioButton* radio : {noneRadio, meanRadio, diffRadio}) radios->addWidget(radio);
  noneRadio->setChecked(true);
  radios->addStretch();

  results = new Tresultarea(this);
  testText = results->addtext(QStringLiteral("Runs test"), group);
  testText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("runstest.html"));
  busy = new Tbusystate(this, {buttons->closeButton, noneRadio, meanRadio, diffRadio});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  for (QRadioButton* radio : {noneRadio, meanRadio, diffRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // A switch toggles two buttons, one off and one on; reacting only to the one turned on gives
      // a single run, put off until the window is idle.
      if (on) busy->whenidle([this] { compute(); });
    });
}

void TrunsForm::execute() {
  std::vector<double> values;
  if (!fetchonecolumn(10, QStringLiteral("At least 10 values required"), values)) return;
  start(std::move(values));
}

void TrunsForm::compute() {
  // Before the first result there is nothing to recompute.
  if (!vec.empty()) start(vec);
}

void TrunsForm::start(std::vector<double> values) {
  // Both callbacks share this one read-only copy, which lives as long as either needs it. The
  // radio buttons are read here, before the task starts, so the work itself touches no widget.
  const auto series = std::make_shared<const std::vector<double>>(std::move(values));
  const Trunspreprocessing preprocessing = meanRadio->isChecked()   ? Trunspreprocessing::mean
                                           : diffRadio->isChecked() ? Trunspreprocessing::differences
                                                                    : Trunspreprocessing::none;
  task->startstoppable(
      [series, preprocessing](const Tbackgroundtask::Treporter& reporter) {
        const Tinterruptscope stoppable = reporter.checkscope();
        return runstest(*series, preprocessing);
      },
      [this, series](const Trunstest& found) {
        // Kept for later changes of preprocessing. The window is shown only now, with its result
        // already filled in.
        vec = *series;
        testText->setmarkup(runstext(found));
        show();
      });
}

}  // namespace vemra
