#include "twowayrepmeasUnit.h"

#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "meanstab.h"
#include "twowayrepmeastexts.h"

namespace vemra {

TtwowayrepmeasForm::TtwowayrepmeasForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-way repeated measures ANOVA"));
  resize(600, 409);

  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("Two-way ANOVA"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  meanstab = new Tmeanstab(
      this, [this] { return meansgraphdata(arr.get(), result.meang, result.a, result.b); }, QSize(381, 346));
  results->addpage(meanstab, QStringLiteral("Graph of means"), [this] { return meanstab->meansBox->bitmap; });

  buttons = new Tstandardbuttons(this, results, QStringLiteral("twowayrepmeas.html"));
  buttons->setgraphsettings([this] {
    if (meanstab->grc) showgraphsettings(*meanstab->grc);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);
}

void TtwowayrepmeasForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  if (fresh->numrows <= 3 || fresh->numcolumns != 1 || fresh->numgroups != 3) {
    dialogs().showerror(
        QStringLiteral("Must have at least 4 rows and exactly 4 columns (three group columns, one data)"));
    return;
  }
  Ttwowayrepmeas found = twowayrepmeas(*fresh);
  if (!found.refusal.isEmpty()) {
    dialogs().showerror(found.refusal);
    return;
  }
  arr = std::move(fresh);
  result = std::move(found);
  anova_HTMLText->setmarkup(twowayrepmeastext(result));
  columnsplot();
  show();
}

void TtwowayrepmeasForm::columnsplot() { meanstab->columnsplot(); }

}  // namespace vemra
