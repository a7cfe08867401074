#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>


#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

TEST(ScriptedDialogs, RecordsTextsAndAnswersInOrder) {
  test::TdialogScope scope;
  scope.dialogs.answeryes();
  scope.dialogs.answerinput(QStringLiteral("42"));
  scope.dialogs.answerfile(QStringLiteral("/tmp/x.dat"), 2);

  dialogs().showerror(QStringLiteral("No data selected"));
  EXPECT_TRUE(dialogs().confirm(QStringLiteral("Sure?")));
  QString value = QStringLiteral("1");
  EXPECT_TRUE(dialogs().inputquery(QStringLiteral("Caption"), QStringLiteral("Value:"), value));
  EXPECT_EQ(value, "42");
  Tfiledialog fd;
  fd.title = QStringLiteral("Open");
  EXPECT_TRUE(dialogs().opendialog(fd));
  EXPECT_EQ(fd.filename, "/tmp/x.dat");
  EXPECT_EQ(fd.filterindex, 2);

  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data selected"});
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), QStringList{"Sure?"});
}

TEST(ScriptedDialogs, CancelledFileDialog) {
  test::TdialogScope scope;
  // A null file name scripts a cancel, so savedialog returns false without recording an error.
  scope.dialogs.answerfile(QString());
  Tfiledialog fd;
  fd.title = QStringLiteral("Save");
  EXPECT_FALSE(dialogs().savedialog(fd));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(ScriptedDialogs, AnUnscriptedQuestionFailsTheTest) {
  test::TscriptedDialogs d;
  bool answer = true;
  // The expected failure is caught here, so this test itself passes. The answer is false although
  // true is passed as the second argument.
  EXPECT_NONFATAL_FAILURE(answer = d.confirm(QStringLiteral("Quit?"), true), "unanswered confirm");
  EXPECT_FALSE(answer);
  d.answerinput(QStringLiteral("x"));
  // An answer of the wrong kind is queued, so confirm must report the mismatch instead of using
  // it.
  EXPECT_NONFATAL_FAILURE(answer = d.confirm(QStringLiteral("Quit?"), true), "met the scripted answer for input");
  EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace vemra
