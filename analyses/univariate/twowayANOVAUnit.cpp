#include "twowayANOVAUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "meanstab.h"
#include "twowayposthocgrid.h"
#include "twowaytexts.h"

namespace vemra {

TtwowayANOVAForm::TtwowayANOVAForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Two-way ANOVA"));
  resize(649, 447);

  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("Two-way ANOVA"));
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  meanstab = new Tmeanstab(
      this, [this] { return meansgraphdata(arr.get(), result.meang, result.r, result.c); }, QSize(489, 380));
  results->addpage(meanstab, QStringLiteral("Graph of means"), [this] { return meanstab->meansBox->bitmap; });
  posthocCombo = new QComboBox;
  posthocCombo->addItems({QStringLiteral("Factor A, p values"), QStringLiteral("Factor A, Q values"),
                          QStringLiteral("Factor B, p values"), QStringLiteral("Factor B, Q values"),
                          QStringLiteral("Interactions")});
  posthocGrid = results->addgrid(QStringLiteral("Tukey's post-hoc"), posthocCombo, true);

  anovaCombo = new QComboBox;
  anovaCombo->addItems({QStringLiteral("Fixed effects"), QStringLiteral("Random effects"),
                        QStringLiteral("Nested fixed"), QStringLiteral("Nested random")});
  buttons = new Tstandardbuttons(this, results, QStringLiteral("twowayanova.html"));
  buttons->setgraphsettings([this] {
    if (meanstab->grc) showgraphsettings(*meanstab->grc);
  });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buttons);
  bottom->addWidget(anovaCombo);
  bottom->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(bottom);

  connect(anovaCombo, &QComboBox::currentIndexChanged, this, &TtwowayANOVAForm::anovaComboChange);
  connect(posthocCombo, &QComboBox::currentIndexChanged, this, &TtwowayANOVAForm::posthocComboChange);
}

void TtwowayANOVAForm::execute() {
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return;
  if (fresh->numrows < 4 || fresh->numcolumns != 1 || fresh->numgroups != 2) {
    dialogs().showerror(
        QStringLiteral("Must have at least 4 rows and exactly 3 columns (two group columns, one data)"));
    return;
  }
  if (!twoanova(std::move(fresh))) return;
  columnsplot();
  show();
}

void TtwowayANOVAForm::columnsplot() { meanstab->columnsplot(); }

bool TtwowayANOVAForm::twoanova(TmyarrayP fresh) {
  const Tmyarray& data = fresh ? *fresh : *arr;
  Ttwowayanova found = vemra::twoanova(data, static_cast<Ttwowaydesign>(anovaCombo->currentIndex()));
  if (!found.refusal.isEmpty()) {
    dialogs().showerror(found.refusal);
    return false;
  }
  if (fresh) arr = std::move(fresh);
  result = std::move(found);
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
  return true;
}

// A design that the data refuse stays chosen, and no table of another design
// stays beside its message; the graph of the cell means is the same in every
// design and stays.
void TtwowayANOVAForm::anovaComboChange() {
  if (!arr || twoanova(nullptr)) return;
  tableshown_ = false;
  anova_HTMLText->setmarkup(QString());
  posthocGrid->setrowcount(0);
  posthocGrid->setcolcount(0);
}

void TtwowayANOVAForm::posthocComboChange() {
  if (arr && tableshown_) twoanova(nullptr);
}

}  // namespace vemra
