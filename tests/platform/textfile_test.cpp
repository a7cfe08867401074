#include <QDir>
#include <gtest/gtest.h>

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
         return scope.dialogs.messages().join(QLatin1Char('|'));
       }},
      {"data file written in pieces, the second refused", megabyte, {"a.dat"},
       [](const QStringList& paths) {
         test::TdialogScope scope;
         Tdatafilewriter file(paths[0]);
         file.append(QByteArray(megabyte, 'x'));
         file.append(QByteArray(megabyte, 'y'));
         EXPECT_TRUE(file.finish());
         return scope.dialogs.messages().join(QLatin1Char('|'));
       }},
      {"set of data files", 1000, {"a.dic", "a.dep"},
       [](const QStringList& paths) {
         test::TdialogScope scope;
         const QString big(100000, QLatin1Char('x'));
         EXPECT_TRUE(writedatafiles({{paths[0], QStringLiteral("new")}, {paths[1], big}}));
         return scope.dialogs.messages().join(QLatin1Char('|'));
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

}  // namespace
}  // namespace vemra
