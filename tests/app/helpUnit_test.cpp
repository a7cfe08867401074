/*
 * Checks that a help window loads a page from the base address, names a page it cannot find, and
 * follows an override of that address.
 */
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <app/helpUnit.h>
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
  missing->execute(QStringLiteral("contigency.html"));
  EXPECT_TRUE(missing->findChild<QTextBrowser*>()->toPlainText().contains(QLatin1String("\"contigency.html\"")));
  // Both windows belong to the owner and go with it.
  EXPECT_EQ(owner.findChildren<ThelpForm*>().size(), 2);
}

TEST(HelpWindow, TheBaseAddressCanBeOverridden) {
  // The value has no slash at its end; one is added so that a page name can be appended directly.
  qputenv("VEMRA_HELP_BASE", "https://example.org/manual");
  EXPECT_EQ(helpbaseaddress(), "https://example.org/manual/");
  // The environment belongs to the whole process, so the override must go before the default is
  // checked.
  qunsetenv("VEMRA_HELP_BASE");
  EXPECT_TRUE(helpbaseaddress().startsWith(QLatin1String("file://")));
}

}  // namespace
}  // namespace vemra
