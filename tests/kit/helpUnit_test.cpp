/*
 * Tests the help window and the base address that its pages come from. A page name given to
 * execute is appended to the base address, so the address must end in a slash. The installed
 * folder is reached by turning that same file address into a local path.
 */
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <kit/helpUnit.h>
#include <platform/help.h>

namespace vemra {
namespace {

TEST(HelpWindow, ShowsInstalledPagesAndANoteForMissingOnes) {
  QWidget owner;
  auto* manual = new ThelpForm(&owner);
  manual->execute(QStringLiteral("vemra5manual.html"));
  EXPECT_EQ(manual->windowTitle(), "Help");
  EXPECT_EQ(manual->address(), helpbaseaddress() + QStringLiteral("vemra5manual.html"));
  auto* browser = manual->findChild<QTextBrowser*>();
  EXPECT_TRUE(browser->toPlainText().contains(QLatin1String("samples")));

  auto* missing = new ThelpForm(&owner);
  missing->execute(QStringLiteral("nosuchpage.html"));
  EXPECT_TRUE(missing->findChild<QTextBrowser*>()->toPlainText().contains(QLatin1String("\"nosuchpage.html\"")));
  // Both windows belong to the owner and go with it.
  EXPECT_EQ(owner.findChildren<ThelpForm*>().size(), 2);
  // Opened inside a 1600 x 1000 screen.
  EXPECT_LE(manual->frameGeometry().height(), 1000);
  EXPECT_LE(manual->frameGeometry().width(), 1600);
}

// The manual leads to every window's page.
TEST(HelpWindow, TheManualLinksEveryPage) {
  const QDir folder(QUrl(helpbaseaddress()).toLocalFile());
  QFile manual(folder.filePath(QStringLiteral("vemra5manual.html")));
  ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(manual.readAll());
  // Lists what is installed, so a page added to the folder without a link in the manual fails
  // here. The link must match the file name exactly, letter case included.
  for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
    if (page != QLatin1String("vemra5manual.html")) {
      EXPECT_TRUE(text.contains(QStringLiteral("href=\"%1\"").arg(page))) << page.toStdString();
    }
}

TEST(HelpWindow, TheBaseAddressCanBeOverridden) {
  qputenv("VEMRA_HELP_BASE", "https://example.org/manual");
  EXPECT_EQ(helpbaseaddress(), "https://example.org/manual/");
  // The variable belongs to the whole process, so it is removed before the default is checked and
  // before later tests ask for the address.
  qunsetenv("VEMRA_HELP_BASE");
  EXPECT_TRUE(helpbaseaddress().startsWith(QLatin1String("file://")));
}

}  // namespace
}  // namespace vemra
