/*
 * Checks the fixed-width text export and the refusal to save as rich text. The first test fills a
 * few cells, calls the writer directly and compares the decoded file. The second goes through the
 * save menu with a prepared dialog answer and looks at what stays unchanged.
 */
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>

#include <files/text.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using Text = test::ForeignFile;

TEST_F(Text, WritesTheDataAreaAsFixedWidthUtf16) {
  Tgrid* g = sheet1();
  g->setrowcount(5);
  g->setcolcount(6);
  g->setcell(4, namerow, QStringLiteral("Length7"));  // the longest text of column 4: 7 characters
  g->setcell(4, 3, QStringLiteral("1.5"));
  g->setcell(5, 3, QString::fromUtf8("µ"));
  // A line break in a cell spreads its sheet row over two text lines, each padded to the full 8 +
  // 2 = 10 characters.
  g->setcell(4, 4, QStringLiteral("two\nlines"));
  test::TdialogScope scope;
  const QString path = folder.path(QStringLiteral("t.txt"));
  ASSERT_FALSE(writetext(path, g));
  const QByteArray bytes = test::readbytes(path);
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
  QStringDecoder decode(QStringConverter::Utf16LE);
  const QString text = decode(bytes.mid(2));
  // Column 4 is 8 characters wide, column 5 2 (its letter and the µ).
  EXPECT_EQ(text, QString::fromUtf8("1.5     µ \r\n"
                                    "two       \r\n"
                                    "lines     \r\n"));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(Text, RichTextWritesNothingAndKeepsTheDocumentUnsaved) {
  sheet1()->setcell(4, 3, QStringLiteral("1"));
  mainForm->dirtyflag = true;
  test::TdialogScope scope;
  scope.dialogs.answerfile(folder.path(QStringLiteral("r.rtf")), 8);
  mainForm->MenuSaveAsClick();
  EXPECT_EQ(scope.dialogs.messages().size(), 1);
  EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("r.rtf"))));
  // The title and the flag must not change, or unsaved work would pass for saved.
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
  EXPECT_TRUE(mainForm->dirtyflag);
}

}  // namespace
}  // namespace vemra
