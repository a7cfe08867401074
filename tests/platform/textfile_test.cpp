#include <QDir>
#include <gtest/gtest.h>

#include <platform/fileerror.h>
#include <platform/textfile.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "../support/filesizelimit.h"
#include "../support/filetesting.h"
#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

// A save that the disk cuts short (here the file size limit, which cuts a
// write short and refuses the next as a full disk does) is reported with the
// file's name and the system's reason, leaves the old file byte for byte and
// leaves no new or temporary file behind: whether the disk fills within one
// write or refuses a later piece outright, and for each way of writing.
TEST(TextFile, ASaveCutShortLeavesTheOldFile) {
  const QByteArray old = "old contents\r\n";
  const QString toolarge = QString::fromLocal8Bit(std::strerror(EFBIG));
  constexpr rlim_t megabyte = 1 << 20;
  const struct {
    const char* writer;
    rlim_t limit;
    QStringList names;  // the files saved; the last is the one that fails
    // Saves the files and returns the message shown.
    std::function<QString(const QStringList& paths)> save;
  } cases[] = {
      {"safe writer", 1000, {"a.svg"},
       [](const QStringList& paths) {
         QString error;
         EXPECT_FALSE(writefilesafely(paths[0], QByteArray(100000, 'x'), error));
         return error;
       }},
      {"data file", 1000, {"a.dat"},
       [](const QStringList& paths) {
         test::TdialogScope scope;
         EXPECT_TRUE(writedatafile(paths[0], QString(100000, QLatin1Char('x'))));
         return scope.dialogs.errors().join(QLatin1Char('|'));
       }},
      {"data file written in pieces, the second refused", megabyte, {"a.dat"},
       [](const QStringList& paths) {
         test::TdialogScope scope;
         Tdatafilewriter file(paths[0]);
         file.append(QByteArray(megabyte, 'x'));
         file.append(QByteArray(megabyte, 'y'));
         EXPECT_TRUE(file.finish());
         return scope.dialogs.errors().join(QLatin1Char('|'));
       }},
      {"set of data files", 1000, {"a.dic", "a.dep"},
       [](const QStringList& paths) {
         test::TdialogScope scope;
         const QString big(100000, QLatin1Char('x'));
         EXPECT_TRUE(writedatafiles({{paths[0], QStringLiteral("new")}, {paths[1], big}}));
         return scope.dialogs.errors().join(QLatin1Char('|'));
       }},
  };
  for (const auto& c : cases) {
    test::Tfolder folder;
    QStringList paths;
    for (const QString& name : c.names) paths.append(folder.file(name, old));
    QString message;
    {
      test::Tfilesizelimit limit(c.limit);
      message = c.save(paths);
    }
    EXPECT_EQ(message, cannotcreate(paths.last(), toolarge)) << c.writer;
    for (const QString& path : paths) EXPECT_EQ(test::readbytes(path), old) << c.writer;
    QStringList names = c.names;
    names.sort();
    EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names) << c.writer;
  }
}

// Without a byte-order mark the bytes are UTF-8 when they are valid UTF-8
// (where Python's bytes.decode('utf-8') succeeds), else Windows-1252
// (bytes.decode('cp1252')); a byte-order mark, where honoured, names the
// encoding.
TEST(TextFile, TheEncodingOfFileBytes) {
  const struct {
    QByteArray bytes;
    bool honourbom;
    QString text;
  } cases[] = {
      {"Caf\xC3\xA9 \xC2\xB5m", false, QStringLiteral("Café µm")},
      {"Caf\xE9 \xB5m \x80", false, QStringLiteral("Café µm €")},
      {"\xEF\xBB\xBFx", false, QStringLiteral("x")},
      {"\xEF\xBB\xBFx", true, QStringLiteral("x")},
      {"Caf\xC3", false, QStringLiteral("CafÃ")},                   // a sequence cut short at the end
      {"\xC0\xAF", false, QStringLiteral("À¯")},                    // an overlong form
      {"\xED\xA0\x80", false, QStringLiteral("í\u00A0€")},          // a surrogate
      {"\xC3\xA9 \xE9", false, QStringLiteral("Ã© é")},             // UTF-8 beside a Windows-1252 letter
      {"\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", false, QString::fromUcs4(U"\U0001F600 \U0010FFFF")},
      {"\xF5\x80\x80\x80", false, QStringLiteral("õ€€€")},         // beyond U+10FFFF
      {QByteArray("\xFF\xFEx\0", 4), true, QStringLiteral("x")},
      {"plain\r\n", false, QStringLiteral("plain\r\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(decodetext(c.bytes, c.honourbom), c.text) << c.bytes.toHex().toStdString();
}

// Binary data holds NUL characters or bytes that Windows-1252 has no
// character for; text has neither.
TEST(TextFile, TextOrBinaryData) {
  EXPECT_TRUE(istext(decodetext("a\tb\r\n\x80 \xB5\x0C\x1A", false)));
  EXPECT_FALSE(istext(decodetext(QByteArray("a\0b", 3), false)));
  for (const char* undefined : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"})
    EXPECT_FALSE(istext(decodetext(QByteArray("a") + undefined, false))) << undefined;
  EXPECT_TRUE(istext(decodetext(QByteArray("\xFF\xFEx\0", 4), true)));
  // The readers judge the bytes of a file as the text import does: a letter
  // of UTF-8 whose second byte Windows-1252 lacks (0x81 in "\xC3\x81") is text.
  EXPECT_NO_THROW(checktextbytes(QStringLiteral("a.dat"), "\xC3\x81 plain"));
  for (const QByteArray& binary : {QByteArray("a\0b", 3), QByteArray("\xC3 \x81")}) {
    try {
      checktextbytes(QStringLiteral("/folder/a.dat"), binary);
      ADD_FAILURE() << binary.toHex().toStdString();
    } catch (const Tfileerror& error) {
      EXPECT_EQ(error.message, "\"a.dat\" is not a text file");
    }
  }
}

}  // namespace
}  // namespace vemra
