#include "unisummaryUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// The text of a statistic: "N" as a plain integer, the others with 7
// significant digits; a mode that does not exist is "NA", any other value
// that does not exist "?".
QString celltext(int row, double value) {
  if (row == uniN) return QString::number(static_cast<std::int32_t>(value));
  if (ismissing(value)) return row == uniMode ? QStringLiteral("NA") : QStringLiteral("?");
  return myfloat(value, 7, 2);
}

// The text of a bootstrap limit: the sample size in "N", nothing in the rows
// without limits, "?" for a limit that does not exist.
QString limittext(int row, double value) {
  if (!unirowhaslimits(row)) return {};
  return celltext(row, value);
}

}  // namespace

TunisummaryForm::TunisummaryForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Univariate statistics"));
  resize(562, 430);

  results = new Tresultarea(this);
  univarGrid = results->addgrid(QStringLiteral("Statistics"));
  univarGrid->setrowcount(unirowcount + 1);

  bootCheck = new QCheckBox(QStringLiteral("Bootstrap"), this);
  bootComb = new QComboBox(this);
  bootComb->addItems({QStringLiteral("Simple"), QStringLiteral("Percentile"), QStringLiteral("BCa")});
  bootnNumber = new QSpinBox(this);
  bootnNumber->setRange(0, 99999);
  bootnNumber->setValue(9999);
  computeButton = new QPushButton(QStringLiteral("Recompute"), this);
  auto* panel = new QVBoxLayout;
  panel->addWidget(bootCheck);
  panel->addWidget(new QLabel(QStringLiteral("Bootstrap type:"), this));
  panel->addWidget(bootComb);
  panel->addWidget(new QLabel(QStringLiteral("Bootstrap N:"), this));
  panel->addWidget(bootnNumber);
  panel->addWidget(computeButton);
  panel->addStretch();

  buttons = new Tstandardbuttons(this, results, QStringLiteral("unisummary.html"));
  busy = new Tbusystate(this, {buttons->closeButton, bootCheck, bootComb, bootnNumber, computeButton});
  task = new Tbackgroundtask(busy);

  auto* top = new QHBoxLayout;
  top->addWidget(results, 1);
  top->addLayout(panel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(bootCheck, &QCheckBox::toggled, this, &TunisummaryForm::bootCheckChange);
  connect(computeButton, &QPushButton::clicked, this, &TunisummaryForm::compute);
}

void TunisummaryForm::execute() {
  TcolumnsP fresh = fetchsamples();
  if (!fresh) return;
  show();
  // A stopped run keeps the earlier selection with its table.
  std::shared_ptr<const Tcolumns> selection = std::move(fresh);
  summarize(selection, [this, selection] { columns = selection; });
}

void TunisummaryForm::compute() {
  if (!columns || busy->processing()) return;
  summarize(columns, [] {});
}

void TunisummaryForm::summarize(std::shared_ptr<const Tcolumns> selection, const std::function<void()>& taken) {
  const Tunisummaryoptions o = options();
  const auto handback = [this, taken](const Tunisummary& summary) {
    taken();
    showtable(summary);
  };
  // The bootstrap reports its progress and can be stopped.
  if (o.bootstrap)
    task->startreporting(
        [selection, o](const Tbackgroundtask::Treporter& reporter) {
          return unisummary(*selection, o, [&reporter](int percent) { reporter.progress(percent); });
        },
        handback);
  else
    task->start([selection, o] { return unisummary(*selection, o); }, handback);
}

// A change during a run is taken up once the run has ended, and only when the
// table it left does not already follow the check box.
void TunisummaryForm::bootCheckChange() {
  busy->whenidle([this] {
    if (bootCheck->isChecked() != tablebootstrap_) compute();
  });
}

Tunisummaryoptions TunisummaryForm::options() const {
  Tunisummaryoptions o;
  o.bootstrap = bootCheck->isChecked();
  o.type = static_cast<Tboottype>(bootComb->currentIndex());
  o.replicates = bootnNumber->value();
  return o;
}

void TunisummaryForm::showtable(const Tunisummary& summary) {
  const int per = summary.bootstrap ? 3 : 1;
  Tgrid& g = *univarGrid;
  g.beginupdate();
  g.setcolcount(per * static_cast<int>(summary.samples.size()) + 1);
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  for (int row = 1; row <= unirowcount; ++row) g.setcell(0, row, QString::fromLatin1(unirowcaptions()[row - 1]));
  int c = 1;
  for (const Tunisample& s : summary.samples) {
    g.setcell(c, 0, s.name);
    if (summary.bootstrap) {
      g.setcell(c + 1, 0, QStringLiteral("Lower conf."));
      g.setcell(c + 2, 0, QStringLiteral("Upper conf."));
    }
    for (int row = 1; row <= unirowcount; ++row) {
      if (s.n == 0 && row != uniN) continue;
      g.setcell(c, row, celltext(row, s.value[row]));
      if (!summary.bootstrap) continue;
      g.setcell(c + 1, row, limittext(row, s.lower[row]));
      g.setcell(c + 2, row, limittext(row, s.upper[row]));
    }
    c += per;
  }
  g.endupdate();
  tablebootstrap_ = summary.bootstrap;
}

}  // namespace vemra
