#include "everycommand.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>

#include <app/commands.h>
#include <app/mainUnit.h>
#include <app/menutable.h>
#include <platform/grid.h>

#include "scripteddialogs.h"

namespace vemra::test {

namespace {

// Answers every question with No or Cancel, so that any command can run
// unattended; messages are recorded as usual.
class TdecliningDialogs : public TscriptedDialogs {
 public:
  bool confirm(const QString&, bool) override { return false; }
  Tanswer confirmcancel(const QString&, Tanswer) override { return Tanswer::cancel; }
  bool inputquery(const QString&, const QString&, QString&) override { return false; }
  bool inputquerymulti(const QString&, const QStringList&, QStringList&) override { return false; }
  bool opendialog(Tfiledialog&) override { return false; }
  bool opendialogmulti(Tfiledialog&, QStringList&) override { return false; }
  bool savedialog(Tfiledialog&) override { return false; }
  bool folderdialog(const QString&, QString&) override { return false; }
  bool printdialog(QPrinter&) override { return false; }
  bool colordialog(QColor&) override { return false; }
  bool fontdialog(QFont&) override { return false; }
  bool execdialog(QDialog&) override { return false; }
};

}  // namespace

void fillexamplesheet(Tgrid& sheet) {
  sheet.setcolcount(std::max(sheet.colcount(), 9));
  sheet.setrowcount(std::max(sheet.rowcount(), 23));
  for (int r = 3; r < 23; ++r) {
    for (int c = 4; c < 8; ++c) sheet.setcell(c, r, QString::number(((r * 7 + c * 13) % 17) + 0.5 * c));
    sheet.setcell(8, r, r % 2 ? QStringLiteral("a") : QStringLiteral("b"));
  }
  sheet.setcell(8, 1, QStringLiteral("Group"));
  sheet.setselection({4, 3, 8, 22});
}

int runeverycommand(const std::function<void()>& aftereach) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  TdecliningDialogs declining;
  Tdialogs* previous = setdialogs(&declining);
  int ran = 0;
  for (const Tmenuentry& e : menutable()) {
    if (!e.handler || qstrcmp(e.handler, "MenuExitClick") == 0) continue;
    SCOPED_TRACE(e.caption);
    const bool bound = runcommand(QString::fromLatin1(e.handler));
    QCoreApplication::processEvents();
    if (!bound) continue;
    ++ran;
    if (aftereach) aftereach();
  }
  setdialogs(previous);
  return ran;
}

}  // namespace vemra::test
