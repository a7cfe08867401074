/*
 * Runs one menu command on one sheet and gathers what the windows and message boxes then show.
 * Both runafresh and runpressed close the earlier windows, call runonsheet, view the windows and
 * call runboxes last, because runonsheet begins the watch and runboxes ends it.
 */
#include "sheetsweep.h"

#include <QCoreApplication>

#include <app/mainUnit.h>
#include <kit/commands.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>

#include "shownresults.h"

namespace vemra::test {

namespace {

QtMessageHandler qtmessages = nullptr;

// The handler is called from Qt, so qtmessages is tested first: it is null until SetUp has stored
// the previous handler, and a message before that is dropped.
void dropplatformnotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qtmessages && !message.startsWith(QLatin1String("This plugin does not support"))) qtmessages(type, context, message);
}

}  // namespace

void SheetSweepTest::SetUp() {
  CommandSweepTest::SetUp();
  qtmessages = qInstallMessageHandler(dropplatformnotices);
}

void SheetSweepTest::TearDown() {
  // Done while the filter is still installed, so that notices raised by closing windows stay out
  // of the log too.
  closewindows();
  qInstallMessageHandler(qtmessages);
  CommandSweepTest::TearDown();
}

void SheetSweepTest::runonsheet(const Tmenucommand& command, const Tawkwardsheet& sheet) {
  putsheet(sheet);
  mainForm->dirtyflag = false;
  startrandom();
  setruntimeseed(1);
  dialogs.clear();
  watch_.begin(command.handler + QStringLiteral(" (") + command.caption + QStringLiteral(") on the sheet \"") +
               sheet.name + u'"');
  runcommand(command.handler);
  QCoreApplication::processEvents();
  EXPECT_TRUE(finishwork(int(std::chrono::milliseconds(bound_).count())));
}

QStringList SheetSweepTest::runboxes() {
  watch_.end();
  static const QStringList boxkinds{"message", "error", "warning", "confirm", "confirmcancel"};
  QStringList boxes;
  for (const Tshown& s : dialogs.shown())
    if (boxkinds.contains(s.kind)) boxes.append(s.kind + QStringLiteral(": ") + s.text);
  return boxes;
}

Tshownrun SheetSweepTest::runpressed(const Tmenucommand& command, const Tawkwardsheet& sheet) {
  closewindows();
  runonsheet(command, sheet);
  Tshownrun shown;
  shown.windows = viewshownwindows();
  const int bound = int(std::chrono::milliseconds(bound_).count());
  pressanalyses(bound);
  EXPECT_TRUE(finishwork(bound));
  // Appended to the first view, so a window open both times can appear twice, as "X#0" and "X#0
  // pressed".
  for (Tshownwindow& w : viewshownwindows(true)) shown.windows.push_back(std::move(w));
  shown.boxes = runboxes();
  return shown;
}

Tshownrun SheetSweepTest::runafresh(const Tmenucommand& command, const Tawkwardsheet& sheet) {
  closewindows();
  runonsheet(command, sheet);
  Tshownrun shown;
  shown.windows = viewshownwindows();
  shown.boxes = runboxes();
  return shown;
}

std::string testidentifier(const QString& text) {
  // Different texts can give the same name: "a-b" and "ab" both become "ab".
  std::string name;
  for (QChar ch : text)
    if (ch.isLetterOrNumber() && ch.unicode() < 128)
      name += char(ch.unicode());
    else if (ch == u' ')
      name += '_';
  return name;
}

}  // namespace vemra::test
