#include "quadratUnit.h"

#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "quadrat.h"
#include "quadrattexts.h"

namespace vemra {

TquadratForm::TquadratForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Quadrat richness"));
  resize(460, 380);
  results = new Tresultarea(this);
  richnessText = results->addtext(QStringLiteral("Quadrat richness"));
  richnessText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("quadratrichness.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
}

void TquadratForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numcolumns < 2 ? QStringLiteral("At least two columns (samples) required") : QString();
  });
  if (!fresh) return;
  arr = std::move(fresh);
  compute();
  show();
}

void TquadratForm::compute() {
  if (!arr) return;
  richnessText->setmarkup(quadrattext(quadratrichness(arr->arr, arr->numrows, arr->numcolumns), decimalseparator()));
}

}  // namespace vemra
