/*
 * Passes requests for help pages to one replaceable opener shared by the program, binds F1 to a
 * help action and works out the base address of the pages.
 */
#include "help.h"

#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace vemra {

namespace {
// The static local is built on first use, so the opener can be installed or asked for during
// static initialisation too.
Thelpopener& opener() {
  static Thelpopener o;
  return o;
}
}  // namespace

void showhelp(QWidget* owner, const QString& page) {
  // With no opener installed, the page name goes to stderr.
  if (opener())
    opener()(owner, page);
  else
    std::fprintf(stderr, "help page %s\n", page.toLocal8Bit().constData());
}

void bindhelpkey(QWidget* window, std::function<void()> help) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  QObject::connect(key, &QShortcut::activated, window, std::move(help));
}

Thelpopener sethelpopener(Thelpopener o) { return std::exchange(opener(), std::move(o)); }

QString helpbaseaddress() {
  QString base = qEnvironmentVariable("VEMRA_HELP_BASE");
  if (base.isEmpty()) base = QUrl::fromLocalFile(QStringLiteral(VEMRA_HELP_DIR)).toString();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

}  // namespace vemra
