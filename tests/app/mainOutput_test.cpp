/*
 * Checks how numbers become text under the decimal setting, how the settings window changes that
 * setting, and how a form is placed on a page and printed to PDF. The text tests set decimalsep on
 * mainForm, directly or through the window's buttons, and read the effect back through myfloat.
 * The print tests choose an output file with setprinttopdf, print, and count the pages in the
 * file. The default locale and the print path outlive a test, so the tests that change them set
 * them again afterwards.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <dialogs/settingsUnit.h>
#include <platform/print.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

using NumberText = test::ProgramTest;

TEST_F(NumberText, MyfloatFollowsTheDecimalSetting) {
  struct Tcase {
    int decimalsep;
    double x;
    const char* text;
  };
  // decimalsep 0 follows the default locale, 1 forces a period and 2 a comma. With 4 digits
  // 12345.678 rounds to 1.235E04; 0.000125 stays in plain notation, while 0.0000125 gets an
  // exponent.
  const Tcase cases[] = {{0, 12345.678, "1.235E04"}, {0, 0.5, "0.5"},      {1, 0.5, "0.5"},
                         {2, 12345.678, "1,235E04"}, {2, 0.5, "0,5"},      {2, -2.5, "-2,5"},
                         {2, 0.0000125, "1,25E-05"}, {0, 0.000125, "0.000125"}};
  for (const Tcase& c : cases) {
    mainForm->decimalsep = c.decimalsep;
    EXPECT_EQ(mainForm->myfloat(c.x, 4, 2), QString::fromLatin1(c.text)) << c.decimalsep << " " << c.x;
  }
  mainForm->decimalsep = 0;
  EXPECT_EQ(mainForm->myfloat(2147483647.0, 5, 2), "2.1475E09");

  // The default locale holds for the whole process, so both texts are taken first and compared
  // after English is back.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString local = mainForm->myfloat(0.5, 4, 2);
  mainForm->decimalsep = 1;
  const QString period = mainForm->myfloat(0.5, 4, 2);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(local, "0,5");
  EXPECT_EQ(period, "0.5");
}

TEST_F(NumberText, TheSettingsWindowChangesTheSettingsAtOnce) {
  test::TdialogScope scope;
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemSettingsClick")));
  TsettingsForm* settings = existingform<TsettingsForm>(mainForm);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->windowTitle(), "Settings");
  EXPECT_TRUE(settings->localeRadio->isChecked());
  EXPECT_EQ(settings->decimalCombo->currentText(), "-");
  settings->commaRadio->setChecked(true);
  EXPECT_EQ(mainForm->decimalsep, 2);
  EXPECT_EQ(mainForm->myfloat(0.5, 4, 2), "0,5");
  settings->periodRadio->setChecked(true);
  EXPECT_EQ(mainForm->decimalsep, 1);
  settings->decimalCombo->setCurrentText(QStringLiteral("2"));
  EXPECT_EQ(mainForm->decimalsindex, 2);

  // Closing frees the window; the next one shows the values of that moment.
  settings->closeButton->click();
  // The closed window is deleted by a deferred event, which must be delivered here before
  // existingform can find nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(existingform<TsettingsForm>(mainForm));
  runcommand(QStringLiteral("MenuItemSettingsClick"));
  settings = existingform<TsettingsForm>(mainForm);
  EXPECT_TRUE(settings->periodRadio->isChecked());
  EXPECT_EQ(settings->decimalCombo->currentText(), "2");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The height follows the window's shape: 200 x 100 at width 600 gives 300. For 100 x 400 it would
// be 2400, so the height is cut to 1400 - 280 = 1120, the width becomes 280 and the left edge
// (1000 - 280) / 2 = 360.
TEST(PrintForm, ThePictureIsPlacedAndShrunkOnlyWhenItWouldPassTheBottom) {
  struct Tcase {
    double w, h;
    QRectF rect;
  };
  // A page of 1000 x 1400 dots.
  const Tcase cases[] = {
      {200, 100, QRectF(200, 280, 600, 300)},        // 60% of the width, from 20% across and down
      {300, 560, QRectF(200, 280, 600, 1120)},       // ends exactly at the bottom: kept
      {100, 400, QRectF(360, 280, 280, 1120)},       // would end at 2680: shrunk and centred
  };
  for (const Tcase& c : cases) EXPECT_EQ(printformrect(1000, 1400, c.w, c.h), c.rect) << c.w << " x " << c.h;
}

// The pages of a PDF file.
int pdfpages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QString pdf = QString::fromLatin1(file.readAll());
  // The lookahead skips the "/Pages" tree node, which would otherwise count as one more page.
  return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST_F(NumberText, PrintformPrintsAWindowOnOnePage) {
  QTemporaryDir dir;
  for (const QSize size : {QSize(400, 200), QSize(200, 900)}) {
    const QString path = dir.filePath(QStringLiteral("window%1.pdf").arg(size.height()));
    setprinttopdf(path);
    QLabel window(QStringLiteral("Mean 2.5"));
    window.resize(size);
    EXPECT_TRUE(mainForm->printform(&window));
    EXPECT_EQ(pdfpages(path), 1);
  }
  // The temporary directory goes away with this test, so the print path must not keep pointing
  // into it.
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
}

}  // namespace
}  // namespace vemra
