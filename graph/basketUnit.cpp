/*
 * Keeps two lists in step: the snapshots in basket and the thumbnail items on screen, where row i
 * always stands for basket[i]. Graphs enter through add, whether they come from a window or, one
 * by one, from a loaded file, and add appends to both lists. The buttons turn the selection into
 * an index with selectedindex, which serves both for the showmerged callback and for deletion. Any
 * code that adds, removes or reorders entries has to treat both lists alike.
 */
#include "basketUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vemra {

// Null until the form is created, so code that may run earlier has to test it.
TbasketForm* basketForm = nullptr;

namespace {

constexpr int thumbnailside = 100;

// The thumbnail drawn into a square item as large as it fits, centred, its
// aspect kept.
QIcon thumbnailicon(const QImage& thumbnail) {
  // A new pixmap has undefined contents, so it is made transparent before anything is drawn. A 200
  // x 100 image is scaled to 100 x 50 and drawn at (0, 25); a null image leaves the square empty,
  // but the item still takes its place in the list.
  QPixmap item(thumbnailside, thumbnailside);
  item.fill(Qt::transparent);
  if (!thumbnail.isNull()) {
    const QImage fitted =
        thumbnail.scaled(thumbnailside, thumbnailside, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&item);
    painter.drawImage((thumbnailside - fitted.width()) / 2, (thumbnailside - fitted.height()) / 2, fitted);
  }
  return QIcon(item);
}

}  // namespace

TbasketForm::TbasketForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Graphic basket"));
  resize(640, 385);

  // Two rows of thumbnails, running on to the right.
  thumbnailList = new QListWidget(this);
  thumbnailList->setViewMode(QListView::IconMode);
  thumbnailList->setFlow(QListView::TopToBottom);
  thumbnailList->setWrapping(true);
  // Static items cannot be dragged, which keeps the order on screen equal to the order in basket.
  thumbnailList->setMovement(QListView::Static);
  thumbnailList->setResizeMode(QListView::Adjust);
  thumbnailList->setIconSize(QSize(thumbnailside, thumbnailside));
  // Cells are 106 pixels high, so two rows take 212 of the fixed height of 240 and a third does
  // not fit; further items wrap into new columns.
  thumbnailList->setGridSize(QSize(thumbnailside + 6, thumbnailside + 6));
  thumbnailList->setSelectionMode(QAbstractItemView::SingleSelection);
  thumbnailList->setFixedHeight(240);

  selectedLabel = new QLabel(QStringLiteral("Selected graphic:"), this);
  allLabel = new QLabel(QStringLiteral("All graphics:"), this);
  showButton = new QPushButton(QStringLiteral("Show"), this);
  deleteButton = new QPushButton(QStringLiteral("Delete"), this);
  mergeButton = new QPushButton(QStringLiteral("Show merged"), this);
  loadButton = new QPushButton(QStringLiteral("Load"), this);
  saveButton = new QPushButton(QStringLiteral("Save"), this);
  closeButton = new QPushButton(QStringLiteral("Close"), this);

  auto* controls = new QGridLayout;
  controls->addWidget(selectedLabel, 0, 0, 1, 2);
  controls->addWidget(showButton, 1, 0);
  controls->addWidget(deleteButton, 1, 1);
  controls->setColumnStretch(2, 1);
  controls->addWidget(allLabel, 0, 3);
  controls->addWidget(mergeButton, 1, 3);
  controls->setColumnStretch(4, 1);
  controls->addWidget(loadButton, 1, 5);
  controls->addWidget(saveButton, 1, 6);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(thumbnailList);
  layout->addLayout(controls);
  layout->addStretch();
  layout->addWidget(closeButton, 0, Qt::AlignHCenter);

  connect(showButton, &QPushButton::clicked, this, &TbasketForm::showButtonClick);
  connect(deleteButton, &QPushButton::clicked, this, &TbasketForm::deleteButtonClick);
  connect(mergeButton, &QPushButton::clicked, this, &TbasketForm::mergeButtonClick);
  connect(loadButton, &QPushButton::clicked, this, &TbasketForm::loadButtonClick);
  connect(saveButton, &QPushButton::clicked, this, &TbasketForm::saveButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TbasketForm::add(const grcontext& g) {
  grcontextP copy = copygraph(g);
  // The callback has to go while the copy can still be changed: in the basket it is held as a
  // shared pointer to const.
  copy->plotcallback = nullptr;
  thumbnailList->addItem(new QListWidgetItem(thumbnailicon(g.thumbnail), QString()));
  basket.push_back(std::move(copy));
}

int TbasketForm::selectedindex() const {
  const QList<QListWidgetItem*> selected = thumbnailList->selectedItems();
  return selected.isEmpty() ? -1 : thumbnailList->row(selected.first());
}

void TbasketForm::showButtonClick() {
  const int index = selectedindex();
  // An empty std::function throws when called, so showmerged is tested before use here and in
  // mergeButtonClick.
  if (basket.empty() || index < 0) return;
  if (showmerged) showmerged(index);
}

void TbasketForm::mergeButtonClick() {
  // The selection plays no part here, and the call is made for an empty basket too.
  if (showmerged) showmerged(-1);
}

void TbasketForm::deleteButtonClick() {
  const int index = selectedindex();
  if (index < 0) return;
  // takeItem hands the item over to the caller, hence the delete. Removing the same index from
  // both lists moves later entries down together: with entry 1 of three deleted, the old entry 2
  // is number 1 in both.
  delete thumbnailList->takeItem(index);
  basket.erase(basket.begin() + index);
}

// The snapshots read before a fault stay in the basket.
void TbasketForm::loadButtonClick() {
  openDialog.title = QStringLiteral("Load basket");
  if (!dialogs().opendialog(openDialog)) return;
  // add makes its own copy and the thumbnail item, so the graph handed over is released after each
  // call.
  const QString error = openbasketfile(openDialog.filename, [this](grcontextP g) { add(*g); });
  if (!error.isEmpty()) dialogs().showerror(error);
}

void TbasketForm::saveButtonClick() {
  saveDialog.title = QStringLiteral("Save basket");
  if (!dialogs().savedialog(saveDialog)) return;
  const QString error = savebasketfile(saveDialog.filename, basket);
  if (!error.isEmpty()) dialogs().showerror(error);
}

}  // namespace vemra
