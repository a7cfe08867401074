/*
 * Lets the user pick two groups, or pool them all, and a measure, then lists the columns by their
 * share of the average dissimilarity. execute() accepts a selection, presets the combos and calls
 * compute(), which reads the settings up front, runs simper() on the background task and fills the
 * label and grid when it ends. Run and display hold the same selection, so the names in the grid
 * belong to the numbers beside them even if arr has been replaced meanwhile.
 */
#include "simperUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/permutation.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "simper.h"

namespace vemra {

namespace {

// The first check of the selection that fails, or nothing.
QString simperrefusal(const Tmyarray& a) {
  if (a.numrows < 4 || a.numcolumns < 2) return QStringLiteral("Must have at least 4 rows and 2 columns");
  if (a.numgroups1 < 2) return QStringLiteral("Must have at least two groups");
  // simper() uses each row's group number as an index without checking it, and sums cells without
  // looking for gaps, so both kinds of selection have to be stopped here.
  if (unknowngroup(a)) return QStringLiteral("Unknown group (?) not supported");
  if (missingdata(a)) return QStringLiteral("Missing values not supported");
  return {};
}

// Writes the breakdown into the grid: the header row, then one row per
// column in decreasing order of contribution. Percentages of an overall
// average of 0 are "N/A".
void fillsimpergrid(Tgrid& grid, const Tmyarray& a, const Tsimper& s) {
  const auto four = [](double x) { return myfloat(x, 4, 2); };
  const std::int32_t n = a.numcolumns;
  const auto means = static_cast<int>(s.groups.size());
  grid.beginupdate();
  grid.setrowcount(n + 1);
  // Four fixed columns come first, then one for each group in s.groups: two chosen groups give 6
  // columns, five pooled groups give 9.
  grid.setcolcount(4 + means);
  grid.setcell(0, 0, QStringLiteral("Taxon"));
  grid.setcell(1, 0, QStringLiteral("Av. dissim"));
  grid.setcell(2, 0, QStringLiteral("Contrib. %"));
  grid.setcell(3, 0, QStringLiteral("Cumulative %"));
  // Group numbers start at 1 and the name list at 0. QStringList::value() gives an empty string
  // for an index out of range.
  for (int q = 0; q < means; ++q) grid.setcell(4 + q, 0, QStringLiteral("Mean ") + a.group1names.value(s.groups[q] - 1));
  double cumulative = 0;
  for (std::int32_t r = 1; r <= n; ++r) {
    // order turns a rank into a column number. With C = 10, 30, 20 and D = 60 the order is 2, 3,
    // 1, so the rows show about 50, 33.33 and 16.67 percent, and cumulatively 50, 83.33 and 100.
    const std::int32_t i = s.order[r];
    cumulative += s.C[i];
    grid.setcell(0, r, a.colnames.value(i - 1));
    grid.setcell(1, r, four(s.C[i]));
    grid.setcell(2, r, s.D == 0 ? QStringLiteral("N/A") : four(100 * s.C[i] / s.D));
    // Cosine terms can be negative, so the running share may pass 100 before it falls back: C =
    // 0.8 and -0.3 give 160, then 100.
    grid.setcell(3, r, s.D == 0 ? QStringLiteral("N/A") : four(cumulative * 100 / s.D));
    for (int q = 0; q < means; ++q) grid.setcell(4 + q, r, myfloat(s.means[q + 1][i], 3, 2));
  }
  grid.endupdate();
}

}  // namespace

TsimperForm::TsimperForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the window once it has closed, so no pointer to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Form1"));
  resize(860, 420);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  groupCombo1 = new QComboBox(panel);
  groupCombo2 = new QComboBox(panel);
  poolCheck = new QCheckBox(QStringLiteral("Or pool all groups"), panel);
  distCombo = new QComboBox(panel);
  // The items must keep the order of Tsimpermeasure, because compute() casts the index straight to
  // it: index 2 becomes cosine.
  distCombo->addItems({QStringLiteral("Bray-Curtis"), QStringLiteral("Euclidean"), QStringLiteral("Cosine"),
                       QStringLiteral("Chord")});
  recomputeButton = new QPushButton(QStringLiteral("Recompute"), panel);
  deltaLabel = new QLabel(panel);
  deltaLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(new QLabel(QStringLiteral("Group 1"), panel));
  column->addWidget(groupCombo1);
  column->addWidget(new QLabel(QStringLiteral("Group 2"), panel));
  column->addWidget(groupCombo2);
  column->addWidget(poolCheck);
  column->addWidget(new QLabel(QStringLiteral("Distance/similarity measure"), panel));
  column->addWidget(distCombo);
  column->addWidget(recomputeButton);
  column->addWidget(new QLabel(QStringLiteral("Overall average dissimilarity:"), panel));
  column->addWidget(deltaLabel);
  column->addStretch();

  results = new Tresultarea(this);
  simperGrid = results->addgrid(QStringLiteral("SIMPER"), panel);
  simperGrid->setfixedcols(0);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("simper.html"));
  // The groups, the pooling and the measure are read by the run.
  busy = new Tbusystate(this,
                        {buttons->closeButton, recomputeButton, groupCombo1, groupCombo2, poolCheck, distCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(recomputeButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { compute(); }); });
}

void TsimperForm::execute() {
  TmyarrayP fresh = fetchaccepted(simperrefusal);
  if (!fresh) return;
  arr = std::move(fresh);
  for (QComboBox* combo : {groupCombo1, groupCombo2}) {
    combo->clear();
    // Names are added in group order, so a combo's index plus 1 is the group number that compute()
    // passes on.
    combo->addItems(arr->group1names);
  }
  groupCombo1->setCurrentIndex(0);
  // Index 1 exists because simperrefusal() demands two groups, and it differs from the first
  // combo's, so the preset passes the check in compute().
  groupCombo2->setCurrentIndex(1);
  compute();
}

void TsimperForm::compute() {
  if (!arr) return;
  const std::int32_t a = groupCombo1->currentIndex() + 1, b = groupCombo2->currentIndex() + 1;
  const bool pooled = poolCheck->isChecked();
  // simper() ignores a and b when pooled. Otherwise equal groups would pair the rows of one group
  // with each other, and each row with itself.
  if (!pooled && a == b) {
    dialogs().showerror(QStringLiteral("Please select two different groups"));
    return;
  }
  const auto measure = static_cast<Tsimpermeasure>(distCombo->currentIndex());
  // Capturing the shared pointer keeps the selection alive for the run without copying its data.
  task->start([selection = arr, a, b, pooled, measure] { return simper(*selection, a, b, pooled, measure); },
              [this, selection = arr](const Tsimper& s) {
                deltaLabel->setText(myfloat(s.D, 4, 2));
                fillsimpergrid(*simperGrid, *selection, s);
                show();
              });
}

}  // namespace vemra
