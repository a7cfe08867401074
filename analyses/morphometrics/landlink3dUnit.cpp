/*
 * Edits the document's landmark links as a column of panels, one panel per link. execute copies
 * the links into panels, the user changes only the panels, and closeEvent turns them back into
 * links and stores them if they differ. Until the window closes the document therefore still holds
 * the old links. The list cpanels decides which panels count and in what order, while the layout
 * only displays them.
 */
#include "landlink3dUnit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

#include <kit/document.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <platform/help.h>

namespace vemra {

Tlandlink3DForm::Tcpanel::Tcpanel(int landmarks, int position) : index(position) {
  setFrameShape(QFrame::StyledPanel);
  setFixedHeight(56);
  auto* row = new QHBoxLayout(this);
  auto* adder = new QVBoxLayout;
  addpointLabel = new QLabel(QStringLiteral("Add landmark"));
  addpointCombo = new QComboBox;
  for (int k = 1; k <= landmarks; ++k) addpointCombo->addItem(QString::number(k));
  // Qt selects the first item added to an empty list; this undoes it, so that no landmark looks
  // chosen yet.
  addpointCombo->setCurrentIndex(-1);
  adder->addWidget(addpointLabel);
  adder->addWidget(addpointCombo);
  row->addLayout(adder);
  deletebutton = new QPushButton(QStringLiteral("Delete polygon"));
  deletebutton->setFixedWidth(120);
  row->addWidget(deletebutton);
  listeditor = new QListWidget;
  listeditor->setFlow(QListView::LeftToRight);
  listeditor->setFixedSize(250, 40);
  row->addWidget(listeditor);
  row->addStretch();
  // "activated": choosing the same landmark again adds it again.
  connect(addpointCombo, &QComboBox::activated, this, [this](int item) { addlandmark(item + 1); });
}

// The number is not compared with the landmarks on offer, so a stored link that names landmark 12
// keeps it even when the selection has only 10.
void Tlandlink3DForm::Tcpanel::addlandmark(int number) {
  auto* item = new QListWidgetItem(QString::number(number));
  item->setData(Qt::UserRole, number);
  listeditor->addItem(item);
}

// Keeps the order and any repeats, so a list such as 1, 2, 3, 1 comes back unchanged.
QList<int> Tlandlink3DForm::Tcpanel::landmarks() const {
  QList<int> tags;
  for (int k = 0; k < listeditor->count(); ++k) tags << listeditor->item(k)->data(Qt::UserRole).toInt();
  return tags;
}

Tlandlink3DForm::Tlandlink3DForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Edit landmark lines/polygons"));
  resize(540, 400);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  panelsArea = new QWidget;
  column_ = new QVBoxLayout(panelsArea);
  // This stretch stays the last item of the column and pushes the panels to the top; addpanel
  // relies on it.
  column_->addStretch();
  scroll->setWidget(panelsArea);

  addButton = new QPushButton(QStringLiteral("Add line/polygon"));
  closeButton = new QPushButton(QStringLiteral("Update and close"));
  helpButton = new QPushButton(QStringLiteral("Help"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addButton);
  bottom->addStretch();
  bottom->addWidget(closeButton);
  bottom->addWidget(helpButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addLayout(bottom);

  connect(addButton, &QPushButton::clicked, this, &Tlandlink3DForm::addpanel);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(helpButton, &QPushButton::clicked, this, [this] { showhelp(this, QStringLiteral("landlink.html")); });
  bindhelpkey(this, [this] { helpButton->click(); });
  // New, Open and Quit close the editor first, so that its links are in the
  // document they ask about.
  closewithdocument(this);
}

void Tlandlink3DForm::execute(int dims) {
  // Panels being edited are left alone, as loading the links again would discard the changes.
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  TmyarrayP selection = fetcharray();
  if (!selection) return;
  d = dims;
  // Whole-number division drops leftover columns: 7 columns with d = 3 give 2 landmarks. addpanel
  // reads this count, so it is set before the panels are made.
  landmarks = selection->numcolumns / d;
  // The list is emptied before the deletions, so it holds no pointer to a deleted panel.
  for (Tcpanel* panel : std::exchange(cpanels, {})) delete panel;
  for (const QList<int>& link : document().landmarklinks()) {
    Tcpanel* panel = addpanel();
    for (int number : link) panel->addlandmark(number);
  }
  shown_ = true;
  show();
  raise();
}

Tlandlink3DForm::Tcpanel* Tlandlink3DForm::addpanel() {
  auto* panel = new Tcpanel(landmarks, int(cpanels.size()) + 1);
  // Inserts just before the stretch: with two panels the column has 3 items, and the new panel
  // goes to position 2.
  column_->insertWidget(column_->count() - 1, panel);
  connect(panel->deletebutton, &QPushButton::clicked, this, [this, panel] { deletepanel(panel); });
  cpanels.append(panel);
  return panel;
}

void Tlandlink3DForm::deletepanel(Tcpanel* panel) {
  cpanels.removeOne(panel);
  panel->hide();
  // The call comes from a click on the panel's own button, so the panel must outlive this
  // function; it is hidden now and deleted once control is back in the event loop.
  panel->deleteLater();
  // Closes the gap in the numbering: after panel 2 of 3 is deleted, the old panel 3 becomes 2.
  for (int k = 0; k < cpanels.size(); ++k) cpanels[k]->index = k + 1;
}

QList<QList<int>> Tlandlink3DForm::writtenlinks() const {
  QList<QList<int>> links;
  for (const Tcpanel* panel : cpanels) {
    const QList<int> numbers = panel->landmarks();
    // A single landmark makes no line, so empty and one-item panels are dropped without a message.
    if (numbers.size() >= 2) links.append(numbers);
  }
  return links;
}

void Tlandlink3DForm::closeEvent(QCloseEvent* event) {
  // An editor that never showed (its selection refused) has nothing to write.
  const QList<QList<int>> links = writtenlinks();
  // Opening and closing without an edit normally finds equal lists and leaves the document
  // unmarked.
  if (shown_ && links != document().landmarklinks()) {
    document().landmarklinks() = links;
    document().markchanged();
  }
  QWidget::closeEvent(event);
}

}  // namespace vemra
