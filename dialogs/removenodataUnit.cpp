#include "removenodataUnit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <kit/document.h>
#include <numerics/numbertext.h>
#include <platform/gridview.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>

namespace vemra {

namespace {
// The four ticked criteria of one pass.
struct Tcriteria {
  bool allzero = false, allmissing = false, singleton = false, constant = false;
};

// What a line (one data column or one data row) holds: non-empty cells,
// cells neither 0 nor missing, cells not missing (text cells count in both),
// and whether no two of its numbers differ.
class Tlinemeasures {
 public:
  // Counts one non-empty cell. In the column pass a whole-cell nucleotide
  // letter reads as its code: C 1, A 2, G 3, T 4.
  void add(const QString& text, bool nucleotides) {
    ++filled;
    if (text == QLatin1String("?")) return;
    ++present;
    double value = 0;
    if (!texttofloat(text, localedecimalseparator(), value) && !(nucleotides && nucleotide(text, value))) {
      ++nonzero;  // a text value
      return;
    }
    if (value != 0) ++nonzero;
    if (!hasnumber_) {
      hasnumber_ = true;
      first_ = value;
    } else if (value != first_) {
      constant = false;
    }
  }

  // Whether the line meets a ticked criterion; a line without any filled cell
  // never does. mayconstant false leaves the constant criterion out.
  bool uninformative(const Tcriteria& ticked, bool mayconstant) const {
    return filled >= 1 && ((ticked.allzero && nonzero == 0) || (ticked.allmissing && present == 0) ||
                           (ticked.singleton && nonzero == 1) || (ticked.constant && mayconstant && constant));
  }

  int filled = 0, nonzero = 0, present = 0;
  bool constant = true;

 private:
  static bool nucleotide(const QString& text, double& value) {
    const int code = QStringLiteral("CAGT").indexOf(text.toUpper());
    if (text.size() != 1 || code < 0) return false;
    value = code + 1;
    return true;
  }
  bool hasnumber_ = false;
  double first_ = 0;
};

// Deletes the data columns that meet a criterion, "Group" columns never, and
// "String" and "Switch" columns (texts and check boxes) never as constant.
void removecolumns(Tgrid* g, const Tcriteria& ticked) {
  std::vector<char> marked(static_cast<std::size_t>(g->colcount()), 0);
  for (int c = firstdatacol; c < g->colcount(); ++c) {
    const QString type = g->cells(c, typerow);
    Tlinemeasures m;
    for (int r = firstdatarow; r < g->rowcount(); ++r)
      if (!g->cellempty(c, r)) m.add(g->cells(c, r), true);
    const bool textual = type == QLatin1String("String") || type == QLatin1String("Switch");
    marked[c] = type != QLatin1String("Group") && m.uninformative(ticked, !textual);
  }
  g->deletecols(marked);
}

// Deletes the data rows that meet a criterion, over the data columns of
// every type.
void removerows(Tgrid* g, const Tcriteria& ticked) {
  std::vector<char> marked(static_cast<std::size_t>(g->rowcount()), 0);
  for (int r = firstdatarow; r < g->rowcount(); ++r) {
    Tlinemeasures m;
    for (int c = firstdatacol; c < g->colcount(); ++c)
      if (!g->cellempty(c, r)) m.add(g->cells(c, r), false);
    marked[r] = m.uninformative(ticked, true);
  }
  g->deleterows(marked);
}
}  // namespace

TremovenodataForm::TremovenodataForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      allzerorowCheck(new QCheckBox(QStringLiteral("All-zero rows"), this)),
      allmissrowCheck(new QCheckBox(QStringLiteral("All-missing rows"), this)),
      singletonrowCheck(new QCheckBox(QStringLiteral("Singleton rows"), this)),
      constantrowCheck(new QCheckBox(QStringLiteral("Constant rows"), this)),
      allzerocolumnCheck(new QCheckBox(QStringLiteral("All-zero columns"), this)),
      allmisscolumnCheck(new QCheckBox(QStringLiteral("All-missing columns"), this)),
      singletoncolumnCheck(new QCheckBox(QStringLiteral("Singleton columns"), this)),
      constantcolumnCheck(new QCheckBox(QStringLiteral("Constant columns"), this)),
      computeButton(new QPushButton(QStringLiteral("Remove"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Remove uninformative"));
  setFixedSize(324, 182);
  auto* label = new QLabel(QStringLiteral("Remove:"), this);
  label->setGeometry(16, 8, 120, 20);
  int y = 32;
  for (auto [left, right] : {std::pair{allzerorowCheck, allzerocolumnCheck}, std::pair{allmissrowCheck, allmisscolumnCheck},
                             std::pair{singletonrowCheck, singletoncolumnCheck},
                             std::pair{constantrowCheck, constantcolumnCheck}}) {
    left->setGeometry(16, y, 140, 22);
    right->setGeometry(168, y, 150, 22);
    y += 26;
  }
  auto* panel = new QFrame(this);
  panel->setGeometry(0, 140, 324, 42);
  computeButton->setParent(panel);
  closeButton->setParent(panel);
  computeButton->setGeometry(76, 9, 80, 24);
  closeButton->setGeometry(168, 9, 80, 24);
  connect(computeButton, &QPushButton::clicked, this, &TremovenodataForm::computeButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &TremovenodataForm::closeButtonClick);
}

void TremovenodataForm::execute() {
  show();
  raise();
}

void TremovenodataForm::computeButtonClick() {
  const int sheet = document().currentsheet();
  TgridView* view = document().sheetview(sheet);
  view->endediting();
  Tsheetwriter w(document(), sheet, false);
  Tgrid* g = w.grid();
  removecolumns(g, {allzerocolumnCheck->isChecked(), allmisscolumnCheck->isChecked(),
                    singletoncolumnCheck->isChecked(), constantcolumnCheck->isChecked()});
  removerows(g, {allzerorowCheck->isChecked(), allmissrowCheck->isChecked(), singletonrowCheck->isChecked(),
                 constantrowCheck->isChecked()});
  view->scrolltofirst(0, 0);
  w.markchanged();
  w.commit();
  close();
}

void TremovenodataForm::closeButtonClick() { close(); }

}  // namespace vemra
