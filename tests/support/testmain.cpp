// Runs the tests of one executable headless: the offscreen platform, a pinned
// locale, a scripted dialog service that fails on any unscripted question,
// help requests and tones recorded, and print jobs written to a PDF file.

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <platform/dialogs.h>
#include <platform/print.h>

#include "helprecorder.h"
#include "scripteddialogs.h"
#include "tonerecorder.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  vemra::test::TscriptedDialogs strict;
  vemra::setdialogs(&strict);
  vemra::test::installhelprecorder();
  vemra::test::installtonerecorder();
  vemra::setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
  return RUN_ALL_TESTS();
}
