/*
 * Lets the user slot the selected rows and switch the similarity index without selecting again.
 * execute fetches and checks a selection, counts its groups and passes it to slot, which computes
 * on the background task and hands the result to showslotting. Only a slotting that succeeds is
 * stored in arr and its counts, and compute reruns from these when the index changes. A failed run
 * therefore leaves the previous selection and display in place.
 */
#include "seqslotUnit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "seqslot.h"

namespace vemra {

namespace {

QString seqslotrefusal(const Tmyarray& a) {
  if (a.numrows < 6) return QStringLiteral("At least 6 rows required");
  if (a.numgroups1 != 2 && a.numgroups1 != 3)
    return QStringLiteral("Two or three groups required (2 x data + constraints)");
  return {};
}

// The counts serve seqslot as consecutive blocks of rows, so the rows must stand in group order.
// Without a third group its count is 0 and no constraints apply.
std::int32_t groupcount(const Tmyarray& a, std::int32_t group) {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    if (a.group1nums[i] == group) ++count;
  return count;
}

QString slotnumber(double x) { return generalfloattext(x, 6, 2, localedecimalseparator()); }

void fillslotgrid(Tgrid& g, const Tmyarray& a, const Tslotting& s, std::int32_t M) {
  g.beginupdate();
  g.setrowcount(static_cast<int>(s.sequence.size()) + 1);
  g.setcell(0, 0, a.group1names.value(0));
  g.setcell(1, 0, a.group1names.value(1));
  for (std::size_t k = 0; k < s.sequence.size(); ++k) {
    const Tslotsample& sample = s.sequence[k];
    // Row names count from 0 and B's rows follow A's: with M = 4, sample 2 of B is name 4 + 2 - 1
    // = 5.
    const QString name = a.rownames.value((sample.b ? M : 0) + sample.index - 1);
    const int row = static_cast<int>(k) + 1;
    // Writing the empty cell too clears a name left there by an earlier slotting.
    g.setcell(0, row, sample.b ? QString() : name);
    g.setcell(1, row, sample.b ? name : QString());
  }
  g.endupdate();
}

}  // namespace

TseqslotForm::TseqslotForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Sequence slotting"));
  resize(541, 409);

  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->addWidget(new QLabel(QStringLiteral("Similarity index"), panel));
  corrCombo = new QComboBox(panel);
  corrCombo->addItems(slotindexnames());
  corrCombo->setMaxVisibleItems(24);
  column->addWidget(corrCombo);
  auto* form = new QFormLayout;
  CPLLabel = new QLabel(QStringLiteral("-"), panel);
  deltaLabel = new QLabel(QStringLiteral("-"), panel);
  form->addRow(QStringLiteral("Length:"), CPLLabel);
  form->addRow(QStringLiteral("Delta:"), deltaLabel);
  column->addLayout(form);
  column->addStretch();

  results = new Tresultarea(this);
  seqGrid = results->addgrid(QStringLiteral("Sequence"), panel);
  seqGrid->setfixedcols(0);
  seqGrid->setcolcount(2);
  seqGrid->setdefaultsizes(seqGrid->defaultrowheight(), 170);
  buttons = new Tstandardbuttons(this, results, QStringLiteral("seqslot.html"));
  busy = new Tbusystate(this, {buttons->closeButton, corrCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // Connected after the items are added, because filling an empty combo box changes its current
  // index and would already call compute.
  connect(corrCombo, &QComboBox::currentIndexChanged, this, &TseqslotForm::compute);
}

void TseqslotForm::execute() {
  std::shared_ptr<const Tmyarray> fresh = fetchaccepted(seqslotrefusal);
  if (!fresh) return;
  // The last column is sought in the data rows alone, so columns used only by constraints do not
  // count.
  const std::int32_t m = groupcount(*fresh, 1), n = groupcount(*fresh, 2), m3 = groupcount(*fresh, 3);
  slot(fresh, m, n, m3, findN(*fresh, 1, m + n));
}

void TseqslotForm::compute() {
  // arr and the counts are read when the run can start, not when the index changed, so they match
  // the selection held by then. Before a first success arr is null and nothing runs.
  busy->whenidle([this] {
    if (arr) slot(arr, M, N, M3, Ncols);
  });
}

void TseqslotForm::slot(std::shared_ptr<const Tmyarray> a, std::int32_t m, std::int32_t n, std::int32_t m3,
                        std::int32_t columns) {
  // The index is read here, since widgets may be used only on the GUI thread. The shared pointer
  // captured by both lambdas keeps the selection alive until the result is shown.
  task->start(
      [a, m, n, m3, columns, index = corrCombo->currentIndex()] { return seqslot(*a, m, n, m3, columns, index); },
      [this, a, m, n, m3, columns](const Tslotting& s) {
        if (!showslotting(*a, s, m)) return;
        // Selection and counts change together, as compute passes them on as one set.
        arr = a;
        M = m;
        N = n;
        M3 = m3;
        Ncols = columns;
        show();
      });
}

bool TseqslotForm::showslotting(const Tmyarray& a, const Tslotting& s, std::int32_t m) {
  // One box per run: the disregarded constraint rows come first, then the
  // error, or the tracer's warnings after the grid is filled.
  QStringList notes = s.disregarded;
  // Returns before any label or the grid is touched, so the last good result stays on view.
  if (!s.refusal.isEmpty()) {
    notes << s.refusal;
    dialogs().showerror(notes.join(QLatin1Char('\n')));
    return false;
  }
  CPLLabel->setText(slotnumber(s.CPL));
  deltaLabel->setText(s.deltadefined ? slotnumber(s.delta) : QStringLiteral("NA"));
  fillslotgrid(*seqGrid, a, s, m);
  if (s.roundoff) notes << QStringLiteral("Possible round-off error in tracer");
  if (s.multiple) notes << QStringLiteral("Possible multiple solutions");
  if (!notes.isEmpty()) dialogs().showwarning(notes.join(QLatin1Char('\n')));
  return true;
}

}  // namespace vemra
