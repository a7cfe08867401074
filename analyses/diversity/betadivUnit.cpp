/*
 * Computes the global beta diversity text and a pairwise grid from one table of samples and shows
 * both in a window. execute() takes a new selection, and its run hands back the text and the grid
 * together; pairwise() makes only the grid again from the stored table when another index is
 * chosen. The table is shared as const between the window and a run, so neither may change it once
 * it has been handed over.
 */
#include "betadivUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "betadiv.h"

namespace vemra {

namespace {

// The summary text in the program's markup, numbers as myfloat(x, 5, 2)
// writes them with the decimal separator given, "NA" for an undefined index.
QString betaglobaltext(const Tbetaglobal& g, QChar separator) {
  QString text = QStringLiteral("<b>Global beta diversities</b><br><br>");
  // Value i is paired with name i, so both arrays must keep the order of Tbetaindex.
  for (int i = 0; i < betaindexcount; ++i)
    text += QStringLiteral("<b>%1:</b><ind x=\"150\">").arg(QLatin1String(betaindexnames[i])) +
            (std::isfinite(g.value[i]) ? generalfloattext(g.value[i], 5, 2, separator) : QStringLiteral("NA")) +
            QStringLiteral("<br>");
  return text;
}

// The pairwise table of one index, samples by samples, made on the run.
Tpreparedgrid betapairwisegrid(const Tmyarray& a, Tbetaindex index) {
  const std::int32_t m = a.numcolumns;
  const auto table = betapairwise(a.arr, a.numrows, m, index);
  const QChar separator = localedecimalseparator();
  Tpreparedgrid grid = prepareresultgrid();
  // Row 0 and column 0 hold the sample names, hence m + 1 of each; grid indices 1..m match the
  // samples, while the table is 0-based.
  grid->setcolcount(m + 1);
  grid->setrowcount(m + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    grid->setcell(i, 0, a.colnames[i - 1]);
    grid->setcell(0, i, a.colnames[i - 1]);
    for (std::int32_t j = 1; j <= m; ++j) {
      const double v = table[i - 1][j - 1];
      // The diagonal is decided before the value is looked at, so a sample against itself reads 0
      // even when it is empty. NaN comes from a pair of two empty samples.
      grid->setcell(j, i, i == j         ? QStringLiteral("0")
                          : std::isnan(v) ? QStringLiteral("NA")
                                          : generalfloattext(v, 5, 0, separator));
    }
  }
  return grid;
}

struct Tbetadivrun {
  QString summary;
  Tpreparedgrid pairs;
};

}  // namespace

TbetadivForm::TbetadivForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Beta diversity"));
  resize(560, 420);
  results = new Tresultarea(this);
  summaryText = results->addtext(QStringLiteral("Summary"));
  summaryText->setmarkup(QStringLiteral("Computing ..."));
  auto* panel = new QWidget;
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  indexCombo = new QComboBox;
  for (const char* name : betaindexnames) indexCombo->addItem(QLatin1String(name));
  row->addWidget(indexCombo);
  row->addStretch();
  pairwiseGrid = results->addgrid(QStringLiteral("Pairwise comparisons"), panel, true);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("betadiversity.html"));
  busy = new Tbusystate(this, {buttons->closeButton, indexCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  // Connected only after the names are added: the first addItem changes the current index and
  // would otherwise call pairwise() before busy exists.
  connect(indexCombo, &QComboBox::currentIndexChanged, this, [this] { pairwise(); });
}

void TbetadivForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numcolumns < 2 ? QStringLiteral("At least two columns (samples) required") : QString();
  });
  if (!fresh) return;
  // Done while the table is still writable. The indices count a cell as present only above 0, so
  // turning missing into 0 changes none of them.
  for (std::int32_t i = 1; i <= fresh->numrows; ++i)
    for (std::int32_t j = 1; j <= fresh->numcolumns; ++j)
      if (fresh->arr[i][j] == missingvalue) fresh->arr[i][j] = 0;
  std::shared_ptr<const Tmyarray> selection = std::move(fresh);
  // The chosen index and the separator are read here and captured by value, so the run itself
  // touches no widget.
  task->start(
      [selection, index = static_cast<Tbetaindex>(indexCombo->currentIndex()), separator = decimalseparator()] {
        const Tmyarray& a = *selection;
        return Tbetadivrun{betaglobaltext(betaglobal(a.arr, a.numrows, a.numcolumns), separator),
                           betapairwisegrid(a, index)};
      },
      [this, selection](Tbetadivrun& run) {
        // arr is replaced only at the hand-back, together with the results shown, so a later
        // pairwise() works on the table the summary describes.
        arr = selection;
        summaryText->setmarkup(run.summary);
        showprepared(*pairwiseGrid, *run.pairs);
        show();
      });
}

void TbetadivForm::pairwise() {
  // The index is read when the waiting call finally runs, so the grid follows the choice standing
  // then. Without a first completed run there is no table and nothing happens.
  busy->whenidle([this] {
    if (!arr) return;
    task->start([selection = arr, index = static_cast<Tbetaindex>(indexCombo->currentIndex())] {
                  return betapairwisegrid(*selection, index);
                },
                [this](Tpreparedgrid& pairs) { showprepared(*pairwiseGrid, *pairs); });
  });
}

}  // namespace vemra
