#include "importfileUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>

#include "mainUnit.h"
#include "sheetfill.h"
#include "sheetlayout.h"
#include "textfile.h"

namespace vemra {

namespace {

// A column as the import leaves it: type "-", named by its number.
void setimportcolumn(Tgrid* g, int c) { setnewcolumn(g, c, QString::number(c - 3)); }

// With names both ways, a first line one cell shorter than the second has no
// cell above the row names (as R's write.table writes it): its names start one
// column further right, over their own columns.
int headershift(const Timportlayout& layout, const QStringList& first, const QStringList& second) {
  const bool namesbothways = layout.rownameRadio->isChecked() && layout.columnnameRadio->isChecked();
  return namesbothways && first.size() + 1 == second.size() ? 1 : 0;
}
}  // namespace

QStringList splitimportline(const QString& line, QChar separator) {
  const bool blank = separator == QLatin1Char(' ');
  const auto separates = [&](QChar c) { return blank ? isblankortab(c) : c == separator; };
  QStringList cells;
  const qsizetype n = line.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (blank && isblankortab(line[i])) continue;
    const qsizetype start = i;
    while (i < n && !separates(line[i])) ++i;
    qsizetype end = i;
    while (end > start && isblankortab(line[end - 1])) --end;
    cells.append(line.mid(start, end - start));
  }
  return cells;
}

TimportfileForm::TimportfileForm(QWidget* owner) : QWidget(owner), main_(qobject_cast<TmainForm*>(owner)) {
  setWindowTitle(QStringLiteral("Import text file"));
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* groups = new QHBoxLayout;
  addlayoutgroups(groups);
  groups->addWidget(radiogroup("Separator", {{&tabRadio, "Tab"},
                                             {&whitespaceRadio, "Whitespace"},
                                             {&commaRadio, "Comma"}}));
  tabRadio->setChecked(true);
  auto* ok = new QPushButton(QStringLiteral("Import"));
  ok->setObjectName(QStringLiteral("okButton"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("cancelButton"));
  connect(ok, &QPushButton::clicked, this, &TimportfileForm::okButtonClick);
  connect(cancel, &QPushButton::clicked, this, &TimportfileForm::cancelButtonClick);
  arrangeimportform(this, groups, ok, cancel);
  // Its design size, or more where the captions need it.
  setFixedSize(sizeHint().expandedTo(QSize(449, 295)));
}

bool TimportfileForm::execute(const QString& path) {
  QStringList lines;
  if (!readtextlines(path, true, lines)) return false;
  filename = path;
  slist = lines;
  show();
  return true;
}

void TimportfileForm::okButtonClick() {
  const int startcol = this->startcol(), firstrow = this->firstrow();
  const QChar separator = tabRadio->isChecked() ? QLatin1Char('\t')
                          : whitespaceRadio->isChecked() ? QLatin1Char(' ') : QLatin1Char(',');
  const int sheet = main_->currentsheet();
  Tgrid* g = main_->sheetgrid(sheet);
  g->beginupdate();
  g->setrowcount(static_cast<int>(slist.size()) + firstrow);
  for (int r = firstdatarow; r < g->rowcount(); ++r) setnewrow(g, r);
  g->clearcells(firstdatacol, firstdatarow, g->colcount() - 1, g->rowcount() - 1);
  for (int c = firstdatacol; c < g->colcount(); ++c) setimportcolumn(g, c);
  QStringList cells, next = slist.isEmpty() ? QStringList() : splitimportline(slist[0], separator);
  for (int line = 0; line < slist.size(); ++line) {
    cells = std::move(next);
    next = line + 1 < slist.size() ? splitimportline(slist[line + 1], separator) : QStringList();
    const int shift = line == 0 ? headershift(*this, cells, next) : 0;
    for (int i = 0; i < cells.size(); ++i) {
      const int c = startcol + shift + i;
      if (c >= g->colcount()) {
        const int old = g->colcount();
        g->setcolcount(c + 1);
        for (int added = std::max(old, firstdatacol); added <= c; ++added) setimportcolumn(g, added);
      }
      g->setcell(c, line + firstrow, cells[i]);
    }
  }
  g->setcell(0, 0, QString());
  g->endupdate();

  main_->fixgrid(sheet);
  main_->followtypes(sheet);
  main_->setdocumentpath(filename, false);
  main_->doundo = true;
  main_->undosave(false);
  main_->dirtyflag = false;
  close();
}

void TimportfileForm::cancelButtonClick() { close(); }

void TimportfileForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    cancelButtonClick();
  else
    QWidget::keyPressEvent(event);
}

}  // namespace vemra
