#include "everycommand.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

#include <kit/commands.h>
#include <app/mainUnit.h>
#include <app/menutable.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "awkwardsheets.h"
#include "shownresults.h"

namespace vemra::test {

// Questions are recorded as shown, then declined.
bool TdecliningDialogs::confirm(const QString& question, bool) {
  record("confirm", question);
  return false;
}

Tanswer TdecliningDialogs::confirmcancel(const QString& question, Tanswer) {
  record("confirmcancel", question);
  return Tanswer::cancel;
}

bool TdecliningDialogs::inputquery(const QString&, const QString& prompt, QString&) {
  record("input", prompt);
  return false;
}

bool TdecliningDialogs::inputquerymulti(const QString&, const QStringList& prompts, QStringList&) {
  record("input", prompts.join(QLatin1Char('|')));
  return false;
}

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

void putexample(Texampleselection selection) {
  const int rows = static_cast<int>(examplesheet().columns.front().cells.size());
  if (selection != Texampleselection::twogroups) {
    putsheet(examplesheet());
    if (selection != Texampleselection::all) {
      const int last = firstdatacol + static_cast<int>(selection) - 1;
      mainForm->mainGrid->setselection({firstdatacol, firstdatarow, last, firstdatarow + rows - 1});
    }
    return;
  }
  Tawkwardsheet sheet = examplesheet();
  QStringList blocks;  // y y x x y y ...: each pair of the first group column's "a" and "b" twice in each block
  for (int r = 0; r < rows; ++r) blocks << (r / 2 % 2 ? QStringLiteral("x") : QStringLiteral("y"));
  sheet.columns.push_back({QStringLiteral("Block"), QStringLiteral("Group"), blocks});
  putsheet(sheet);
}

std::string examplename(const ::testing::TestParamInfo<Texampleselection>& info) {
  const char* const names[] = {"AllColumns", "OneColumn", "TwoColumns", "ThreeColumns", "TwoGroupColumns"};
  return names[static_cast<int>(info.param)];
}

std::vector<Tmenucommand> boundcommands() {
  std::vector<Tmenucommand> commands;
  for (const Tmenuentry& e : menutable()) {
    if (!e.handler || qstrcmp(e.handler, "MenuExitClick") == 0) continue;
    const QString handler = QString::fromLatin1(e.handler);
    if (hascommand(handler)) commands.push_back({handler, QString::fromUtf8(e.caption)});
  }
  return commands;
}

void presscompute(int timeoutms) {
  const QStringList captions{"Compute", "Recompute", "Bootstrap", "Optimize", "Optimize smoothing"};
  std::vector<QPointer<QPushButton>> buttons;
  for (QWidget* window : shownwindows())
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (captions.contains(b->text())) buttons.emplace_back(b);
  for (const QPointer<QPushButton>& b : buttons) {
    finishwork(timeoutms);
    if (b && b->isVisible() && b->isEnabled()) b->click();
    QCoreApplication::processEvents();
  }
}

int runeverycommand(const std::function<void()>& aftereach) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  TdecliningDialogs declining;
  Tdialogs* previous = setdialogs(&declining);
  int ran = 0;
  for (const Tmenucommand& command : boundcommands()) {
    SCOPED_TRACE(command.caption.toStdString());
    const bool bound = runcommand(command.handler);
    QCoreApplication::processEvents();
    if (!bound) continue;
    ++ran;
    if (aftereach) aftereach();
  }
  setdialogs(previous);
  return ran;
}

}  // namespace vemra::test
