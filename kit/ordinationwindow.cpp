#include "ordinationwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <platform/dialogs.h>

#include "plotpage.h"
#include "windowkit.h"

namespace vemra {

TmyarrayP fetchordinationarray() {
  TmyarrayP fresh = fetcharray(false);
  if (fresh && (fresh->numrows < 2 || fresh->numcolumns < 2)) {
    dialogs().showerror(QStringLiteral("At least 2 rows and 2 columns required"));
    return nullptr;
  }
  return fresh;
}

QString novaluesrefusal(const Tmyarray& data) {
  for (std::int32_t j = 1; j <= data.numcolumns; ++j) {
    bool known = false;
    for (std::int32_t i = 1; i <= data.numrows && !known; ++i) known = !ismissing(data.arr[i][j]);
    if (!known) return QStringLiteral("No values for variable ") + data.colnames.value(j - 1);
  }
  return {};
}

Toverlaychecks addoverlaychecks(QVBoxLayout* column) {
  Toverlaychecks c;
  c.ellipses = addcheck(column, "95% ellipses");
  c.hulls = addcheck(column, "Convex hulls");
  c.spanningtree = addcheck(column, "Min. spanning tree");
  c.rowlabels = addcheck(column, "Row labels");
  c.grouplabels = addcheck(column, "Group labels");
  c.grouplegend = addcheck(column, "Group legend");
  return c;
}

Tordinationoverlays overlayoptions(const Toverlaychecks& checks, Toverlayorder order) {
  Tordinationoverlays o;
  o.order = order;
  o.ellipses = checks.ellipses->isChecked();
  o.hulls = checks.hulls->isChecked();
  o.spanningtree = checks.spanningtree->isChecked();
  o.rowlabels = checks.rowlabels->isChecked();
  o.grouplabels = checks.grouplabels->isChecked();
  o.grouplegend = checks.grouplegend->isChecked();
  return o;
}

void fillaxislists(const QStringList& items, QComboBox* x, QComboBox* y, const QList<QComboBox*>& others) {
  QList<QComboBox*> combos = {x, y};
  combos += others;
  for (QComboBox* combo : combos) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(0);
  }
  const QSignalBlocker quiet(y);
  if (items.size() > 1) y->setCurrentIndex(1);
}

}  // namespace vemra
