#include "importfileUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QCloseEvent>
#include <QKeyEvent>

#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/textfile.h>
#include <sheet/sheetlayout.h>

#include "keptdocument.h"
#include "mainUnit.h"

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

TimportfileForm::~TimportfileForm() = default;

bool TimportfileForm::execute(const QString& path) {
  QString text;
  if (!readtext(path, true, text)) {
    dialogs().showerror(QStringLiteral("Could not open file"));
    return false;
  }
  if (!istext(text)) {
    dialogs().showerror(nottextfile(path) + QStringLiteral(": nothing was imported"));
    return false;
  }
  filename = path;
  slist = splitimportlines(text);
  show();
  return true;
}

void TimportfileForm::keepdocument(std::unique_ptr<Tkeptdocument> kept) { kept_ = std::move(kept); }

void TimportfileForm::putbackdocument() {
  if (kept_ && !main_->dirtyflag) kept_->restore(*main_);
  kept_.reset();
}

void TimportfileForm::okButtonClick() {
  const QString refusal = importlines();
  // A refused import closes as "Cancel" does.
  if (refusal.isEmpty()) kept_.reset();
  close();
  if (!refusal.isEmpty()) dialogs().showerror(refusal);
}

QString TimportfileForm::importlines() {
  const int startcol = this->startcol(), firstrow = this->firstrow();
  const QChar separator = tabRadio->isChecked() ? QLatin1Char('\t')
                          : whitespaceRadio->isChecked() ? QLatin1Char(' ') : QLatin1Char(',');
  // The grid's size comes first: the attribute rows always exist (an empty
  // file gives one empty data row), and the widest line sizes the columns
  // once rather than cell by cell. The lines are split again when written,
  // so that a large file is never held twice as cells.
  const int shift = slist.size() > 1 ? headershift(*this, splitimportline(slist[0], separator),
                                                   splitimportline(slist[1], separator))
                                     : 0;
  qint64 cols = 0;
  for (qsizetype line = 0; line < slist.size(); ++line)
    cols = std::max(cols, startcol + (line == 0 ? shift : 0) + splitimportline(slist[line], separator).size());
  const qint64 rows = std::max<qint64>(firstdatarow + 1, slist.size() + firstrow);
  // The cells the file fills must fit; the sheet's other columns stay
  // (emptied) only where they fit as well.
  if (QString refusal = sheetsizerefusal(rows, cols, celllimit); !refusal.isEmpty()) return refusal;
  const int sheet = main_->currentsheet();
  Tgrid* g = main_->sheetgrid(sheet);
  if (sheetsizerefusal(rows, g->colcount(), celllimit).isEmpty()) cols = std::max<qint64>(cols, g->colcount());
  g->beginupdate();
  g->setrowcount(static_cast<int>(rows));
  for (int r = firstdatarow; r < g->rowcount(); ++r) setnewrow(g, r);
  g->clearcells(firstdatacol, firstdatarow, g->colcount() - 1, g->rowcount() - 1);
  g->setcolcount(static_cast<int>(cols));
  for (int c = firstdatacol; c < g->colcount(); ++c) setimportcolumn(g, c);
  for (qsizetype line = 0; line < slist.size(); ++line) {
    const QStringList cells = splitimportline(slist[line], separator);
    const int first = startcol + (line == 0 ? shift : 0);
    for (qsizetype i = 0; i < cells.size(); ++i)
      g->setcell(first + static_cast<int>(i), static_cast<int>(line) + firstrow, cells[i]);
  }
  g->setcell(0, 0, QString());
  g->endupdate();

  main_->fixgrid(sheet);
  main_->followtypes(sheet);
  main_->setdocumentpath(filename, false);
  main_->doundo = true;
  main_->undosave(false);
  main_->dirtyflag = false;
  return QString();
}

void TimportfileForm::cancelButtonClick() { close(); }

void TimportfileForm::closeEvent(QCloseEvent* event) {
  putbackdocument();
  QWidget::closeEvent(event);
}

void TimportfileForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    cancelButtonClick();
  else
    QWidget::keyPressEvent(event);
}

}  // namespace vemra
