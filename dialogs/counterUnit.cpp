/*
 * Turns the selected cells of a row into click counters and puts the changed counts back. execute
 * checks the selection, writes the earlier run back, and then has buildpanels make one panel per
 * cell. Clicks and keys end in plusbuttonclick or minusbuttonclick, which keep a panel's count,
 * totalcount, the bars and the log in step. sheet, row, colstart and N tell which cells the panels
 * stand for, so writeback has to run before they change.
 */
#include "counterUnit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/document.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>
#include <platform/dialogs.h>
#include <platform/tone.h>

#include "counter.h"
#include "sheetdialog.h"

namespace vemra {

namespace {
// A fixed size of 14 pixels for a control's font.
void setcounterfont(QWidget* w) {
  QFont font = w->font();
  font.setPixelSize(14);
  w->setFont(font);
}
}  // namespace

Tcpanel::Tcpanel(QWidget* parent, int index)
    : QFrame(parent),
      namelabel(new QLabel),
      progressbar(new QProgressBar),
      edit(new QLineEdit),
      plusbutton(new QPushButton),
      minusbutton(new QPushButton(QStringLiteral("-"))),
      index(index) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  namelabel->setFixedHeight(32);
  namelabel->setContentsMargins(10, 0, 0, 0);
  progressbar->setFixedHeight(20);
  // The range that countershare returns.
  progressbar->setRange(0, 100);
  progressbar->setValue(0);
  edit->setReadOnly(true);
  setcounterfont(edit);
  plusbutton->setFixedHeight(30);
  // The count takes no focus, so that typed keys go on to the window.
  edit->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The layout makes the controls children of the panel, so deleting a panel in buildpanels
  // deletes them too.
  for (QWidget* w : std::initializer_list<QWidget*>{namelabel, progressbar, edit, plusbutton, minusbutton})
    layout->addWidget(w);
  layout->addStretch();
}

TcounterForm::TcounterForm(QWidget* owner)
    : QWidget(owner),
      bottomPanel(new QWidget),
      totalCaption(new QLabel(QStringLiteral("Total:"), bottomPanel)),
      beepCheck(new QCheckBox(QStringLiteral("Beep each"), bottomPanel)),
      beep10Check(new QCheckBox(QStringLiteral("Beep every 10"), bottomPanel)),
      closeButton(new QPushButton(QStringLiteral("Close"), bottomPanel)),
      clickLog(new QPlainTextEdit),
      panelScroll(new QScrollArea),
      panelArea(new QWidget),
      totLabel(new QLabel(QStringLiteral("0"), bottomPanel)) {
  initsheetdialog(this, QStringLiteral("Counter"));
  resize(540, 400);

  bottomPanel->setFixedHeight(48);
  closeButton->setGeometry(29, 14, 74, 22);
  beepCheck->move(136, 16);
  beep10Check->move(240, 16);
  totalCaption->move(376, 18);
  totLabel->move(432, 18);
  totLabel->setMinimumWidth(100);
  clickLog->setReadOnly(true);
  clickLog->setFixedWidth(100);
  // Like the counts, the log takes no focus, or it could receive the typed keys in place of
  // keyPressEvent.
  clickLog->setFocusPolicy(Qt::NoFocus);

  QPalette slate = panelArea->palette();
  slate.setColor(QPalette::Window, QColor(47, 79, 79));  // dark slate gray
  panelArea->setPalette(slate);
  panelArea->setAutoFillBackground(true);
  panelArea->setFixedSize(counterpanelwidth + 1, counterpanelheight + 4);
  // The scroll area takes ownership of panelArea. It leaves the fixed size alone and scrolls when
  // the panels need more room than the view has.
  panelScroll->setWidget(panelArea);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(panelScroll, 1);
  top->addWidget(clickLog);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(top, 1);
  layout->addWidget(bottomPanel);

  // close() leads to closeEvent, so this button writes the counts back as well.
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TcounterForm::execute() {
  const int current = document().currentsheet();
  const Tgrid* g = document().sheetgrid(current);
  const Tgridrect sel = g->selection();
  // A selection that begins left of the data columns is cut to start at the first of them.
  const int first = std::max(sel.left, firstdatacol);
  QString refusal;
  // Only the first rule broken is reported. A selection wholly left of the data columns ends
  // before first, so its width comes out below 1 and the last test catches it.
  if (sel.top != sel.bottom)
    refusal = QStringLiteral("Must select one row only");
  else if (sel.top < firstdatarow)
    refusal = QStringLiteral("Must select one data row");
  else if (sel.right - first + 1 < 1)
    refusal = QStringLiteral("Must select one row and at least one data column");
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    return dropunshown(this);
  }

  // Has to come before the four assignments below, which would otherwise send the old counts to
  // the new cells. On the first run N is still 0 and nothing is written.
  writeback();
  sheet = current;
  row = sel.top;
  colstart = first;
  N = sel.right - first + 1;
  // Wide enough for a row of panels and for the bottom row out to the total.
  const int across = std::min(N, counterpanelsperrow);
  // 432 + 100 + 8 = 540 with the positions set in the constructor. Three panels need 3 * 122 + 140
  // = 506, so the window gets 540; eight or more get 8 * 122 + 140 = 1116.
  const int bottomrow = totLabel->x() + totLabel->minimumWidth() + 8;
  resize(std::max(across * counterpanelwidth + 140, bottomrow), height());
  // Ten cells fill one row of eight and start a second: 10 / 8 + 1 = 2 rows, a height of 2 * 145 +
  // 4 = 294.
  panelArea->setFixedSize(across * counterpanelwidth + 1, (N / counterpanelsperrow + 1) * counterpanelheight + 4);
  setWindowTitle(QStringLiteral("Counter, row ") + g->cells(0, row));
  clickLog->clear();
  // Reads sheet, row, colstart and N, so it follows their assignment. It also sums totalcount,
  // which the total label and the bars need complete.
  buildpanels();
  totLabel->setText(QString::number(totalcount));
  updateprogress();
  changefonts();
  show();
}

void TcounterForm::buildpanels() {
  for (Tcpanel* P : cpanels) delete P;
  // One element more than there are panels, so that panel j is cpanels[j] and element 0 stays
  // null.
  cpanels.assign(static_cast<std::size_t>(N) + 1, nullptr);
  totalcount = 0;
  const Tgrid* g = document().sheetgrid(sheet);
  for (int j = 1; j <= N; ++j) {
    auto* P = new Tcpanel(panelArea, j - 1);
    const int at = j - 1;
    // Panel 10 has at = 9: second column and second row, at x = 1 * 122 + 4 = 126 and y = 1 * 145
    // + 4 = 149.
    P->setGeometry(at % counterpanelsperrow * counterpanelwidth + 4, at / counterpanelsperrow * counterpanelheight + 4,
                   115, 127);
    const int c = colstart + j - 1;
    P->namelabel->setText(g->cells(c, namerow));
    P->plusbutton->setText(pluscaption(j));
    // Capturing P is sound because the connection ends when the button is destroyed, which happens
    // together with its panel.
    connect(P->plusbutton, &QPushButton::clicked, this, [this, P] { plusbuttonclick(P); });
    connect(P->minusbutton, &QPushButton::clicked, this, [this, P] { minusbuttonclick(P); });
    // Both counts start equal, so a cell is rewritten only if its count changes: a cell holding
    // 2.7 starts at 2 and keeps its text when nobody clicks it.
    P->count = P->startcount = cellcount(g->cells(c, row));
    totalcount += P->count;
    P->edit->setText(QString::number(P->count));
    // A child added to a window that is already visible stays hidden until it is shown, as when
    // execute runs again with the counter open.
    P->show();
    cpanels[static_cast<std::size_t>(j)] = P;
  }
}

void TcounterForm::plusbuttonclick(Tcpanel* P) {
  ++P->count;
  P->edit->setText(QString::number(P->count));
  // Raised before the bars and the tone, since both depend on the new total.
  ++totalcount;
  updateprogress();
  clickLog->appendPlainText(P->namelabel->text());
  // "Beep every 10" goes by the total of all panels, not by this panel's count: it sounds as the
  // total reaches 10, 20 and so on.
  if (beepCheck->isChecked() || (beep10Check->isChecked() && totalcount % 10 == 0))
    playtone(counterfrequency(P->index), countertonems);
  totLabel->setText(QString::number(totalcount));
}

void TcounterForm::minusbuttonclick(Tcpanel* P) {
  // A count of 0 stays as it is, with no log entry and no change of the total.
  if (P->count == 0) return;
  --P->count;
  P->edit->setText(QString::number(P->count));
  --totalcount;
  updateprogress();
  clickLog->appendPlainText(P->namelabel->text() + QStringLiteral(" -"));
  totLabel->setText(QString::number(totalcount));
}

void TcounterForm::updateprogress() {
  // One click changes the total and with it the share of the other panels, so all bars are set
  // again.
  for (int i = 1; i <= N; ++i) {
    Tcpanel* P = cpanels[static_cast<std::size_t>(i)];
    P->progressbar->setValue(countershare(P->count, totalcount));
  }
}

void TcounterForm::changefonts() {
  for (int i = 1; i <= N; ++i) {
    const Tcpanel* P = cpanels[static_cast<std::size_t>(i)];
    for (QWidget* w : std::initializer_list<QWidget*>{P->namelabel, P->plusbutton, P->minusbutton}) setcounterfont(w);
  }
}

void TcounterForm::writeback() {
  if (N == 0) return;
  Tsheetwriter w(document(), sheet);
  const Tgrid* g = w.grid();
  for (int j = 1; j <= N; ++j) {
    Tcpanel* P = cpanels[static_cast<std::size_t>(j)];
    const int c = colstart + j - 1;
    // A cell that is no longer in the sheet (rows or columns removed since)
    // is not written.
    if (P->count != P->startcount && c < g->colcount() && row < g->rowcount())
      w.settext(c, row, QString::number(P->count));
    // The count now passes for the sheet's, so a second call, such as execute after a close, does
    // not write it again.
    P->startcount = P->count;
  }
  w.commit();
}

void TcounterForm::closeEvent(QCloseEvent* event) {
  writeback();
  event->accept();
}

void TcounterForm::keyPressEvent(QKeyEvent* event) {
  const int j = keypanel(event->text());
  // 0 means that the text names no panel, and a number above N a panel that is not there; both go
  // on to the base class.
  if (j >= 1 && j <= N) {
    // Clicking the button takes the same path as the mouse, with count, log and tone.
    cpanels[static_cast<std::size_t>(j)]->plusbutton->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vemra
