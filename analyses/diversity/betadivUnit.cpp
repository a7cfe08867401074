#include "betadivUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "betadiv.h"

namespace vemra {

namespace {

// The summary text in the program's markup, numbers through myfloat(x, 5, 2),
// "NA" for an undefined index.
QString betaglobaltext(const Tbetaglobal& g) {
  QString text = QStringLiteral("<b>Global beta diversities</b><br><br>");
  for (int i = 0; i < betaindexcount; ++i)
    text += QStringLiteral("<b>%1:</b><ind x=\"150\">").arg(QLatin1String(betaindexnames[i])) +
            (std::isfinite(g.value[i]) ? myfloat(g.value[i], 5, 2) : QStringLiteral("NA")) +
            QStringLiteral("<br>");
  return text;
}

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
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
  connect(indexCombo, &QComboBox::currentIndexChanged, this, [this] { pairwise(); });
}

void TbetadivForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numcolumns < 2 ? QStringLiteral("At least two columns (samples) required") : QString();
  });
  if (!fresh) return;
  for (std::int32_t i = 1; i <= fresh->numrows; ++i)
    for (std::int32_t j = 1; j <= fresh->numcolumns; ++j)
      if (fresh->arr[i][j] == missingvalue) fresh->arr[i][j] = 0;
  arr = std::move(fresh);
  compute();
  pairwise();
  show();
}

void TbetadivForm::compute() {
  if (!arr) return;
  summaryText->setmarkup(betaglobaltext(betaglobal(arr->arr, arr->numrows, arr->numcolumns)));
}

void TbetadivForm::pairwise() {
  if (!arr) return;
  const std::int32_t m = arr->numcolumns;
  const auto table = betapairwise(arr->arr, arr->numrows, m, static_cast<Tbetaindex>(indexCombo->currentIndex()));
  const QChar separator = localedecimalseparator();
  pairwiseGrid->beginupdate();
  pairwiseGrid->setcolcount(m + 1);
  pairwiseGrid->setrowcount(m + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    pairwiseGrid->setcell(i, 0, arr->colnames[i - 1]);
    pairwiseGrid->setcell(0, i, arr->colnames[i - 1]);
    for (std::int32_t j = 1; j <= m; ++j) {
      const double v = table[i - 1][j - 1];
      pairwiseGrid->setcell(j, i, i == j         ? QStringLiteral("0")
                                 : std::isnan(v) ? QStringLiteral("NA")
                                                 : generalfloattext(v, 5, 0, separator));
    }
  }
  pairwiseGrid->endupdate();
}

}  // namespace vemra
