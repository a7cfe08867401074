#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <platform/fileset.h>
#include <platform/savefile.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "../support/filetesting.h"

namespace vemra {
namespace {

// A device with room for a fixed number of bytes, which takes what fits of a
// write and refuses one when it is full, as a disk does.
class Tsmalldevice : public QIODevice {
 public:
  explicit Tsmalldevice(qint64 room) : room_(room) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    setErrorString(QStringLiteral("the device is full"));
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 size) override {
    const qint64 taken = std::min(size, room_);
    room_ -= taken;
    return taken > 0 ? taken : -1;
  }

 private:
  qint64 room_;
};

// Every byte goes in, or the reason: a device that takes part of the bytes
// is out of room, one that refuses them gives its own reason.
TEST(WriteAll, GivesTheReasonWhenNotEveryByteWentIn) {
  const struct {
    qint64 room;
    QString reason;
  } cases[] = {{10, ""}, {5, "No space left on the disk"}, {0, "the device is full"}};
  for (const auto& c : cases) {
    Tsmalldevice device(c.room);
    EXPECT_EQ(writeall(device, "ten bytes."), c.reason) << c.room;
  }
}

class SaveFile : public ::testing::Test {
 protected:
  QString path(const char* name) const { return folder.path(QString::fromLatin1(name)); }
  QStringList entries() const { return QDir(folder.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  test::Tfolder folder;
};

// A save killed before it put its new file in place leaves the old file and,
// beside it, the new one, hidden: a dot, the file's name, a token and
// ".vemra-new"; the next save of the file removes it, and nothing else.
TEST_F(SaveFile, TheNextSaveRemovesWhatAKilledSaveLeft) {
  folder.file(QStringLiteral("a.dat"), "old");
  folder.file(QStringLiteral("a.dat.backup"), "mine");
  EXPECT_EXIT(
      {
        Tsavefile file(path("a.dat"));
        if (opensavefile(file).isEmpty() && writeall(file, "killed").isEmpty()) _exit(0);
        _exit(1);
      },
      ::testing::ExitedWithCode(0), "");
  QStringList left = entries();
  left.removeAll(QStringLiteral("a.dat"));
  left.removeAll(QStringLiteral("a.dat.backup"));
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.a\\.dat\\.[0-9a-f]{8}\\.vemra-new$")).match(left[0]).hasMatch())
      << left[0].toStdString();
  EXPECT_EQ(test::readbytes(path("a.dat")), "old");
  EXPECT_EQ(savebytes(path("a.dat"), "new"), "");
  EXPECT_EQ(entries(), (QStringList{"a.dat", "a.dat.backup"}));
  EXPECT_EQ(test::readbytes(path("a.dat")) + "|" + test::readbytes(path("a.dat.backup")), "new|mine");
}

// While a save is under way its new file is hidden from a listing as a file
// dialog makes it, and the clean-up that another copy of the program runs
// when it opens the file (another process) or saves it (another writer in
// this one) leaves it alone: the save then completes.
TEST_F(SaveFile, ASaveUnderWayKeepsItsFileFromAnotherCopysCleanUp) {
  folder.file(QStringLiteral("a.dat"), "old");
  Tsavefile file(path("a.dat"));
  ASSERT_EQ(opensavefile(file), "");
  ASSERT_EQ(writeall(file, "new"), "");
  EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files), QStringList{"a.dat"});
  EXPECT_EXIT(
      {
        recoverfilesets({path("a.dat")});
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(savebytes(path("a.dat"), "other"), "");
  EXPECT_EQ(entries().size(), 2);  // the file and the save's new file
  EXPECT_EQ(commitsavefile(file), "");
  EXPECT_EQ(entries(), QStringList{"a.dat"});
  EXPECT_EQ(test::readbytes(path("a.dat")), "new");
}

// The new file replaces the file a link names, with that file's permissions;
// a file that may not be written, or a folder, is refused and stays.
TEST_F(SaveFile, KeepsLinksAndPermissionsAndRefusesWhatItMayNotWrite) {
  folder.file(QStringLiteral("real.dat"), "old");
  ASSERT_TRUE(QFile::setPermissions(path("real.dat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(path("real.dat"), path("link.dat")));
  EXPECT_EQ(savebytes(path("link.dat"), "new"), "");
  EXPECT_TRUE(QFileInfo(path("link.dat")).isSymLink());
  EXPECT_EQ(test::readbytes(path("real.dat")), "new");
  EXPECT_EQ(QFileInfo(path("real.dat")).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);

  ASSERT_TRUE(QDir(folder.dir()).mkdir(QStringLiteral("folder.dat")));
  EXPECT_EQ(savebytes(path("folder.dat"), "new"), QString::fromLocal8Bit(std::strerror(EISDIR)));
  if (geteuid() != 0) {  // the superuser may write any file
    ASSERT_TRUE(QFile::setPermissions(path("real.dat"), QFile::ReadOwner | QFile::ReadUser));
    EXPECT_EQ(savebytes(path("real.dat"), "newer"), "Permission denied");
    EXPECT_EQ(test::readbytes(path("real.dat")), "new");
  }
  EXPECT_EQ(entries(), (QStringList{"link.dat", "real.dat"}));
}

}  // namespace
}  // namespace vemra
