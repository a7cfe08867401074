#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <platform/savefile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "../support/filesizelimit.h"

namespace vemra {
namespace {

class FileSet : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return dir.filePath(name); }
  void put(const QString& name, const QByteArray& bytes) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray bytes(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  // Every entry of the folder, folders included.
  QStringList entries(const QString& folder = QString()) const {
    return QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
  QTemporaryDir dir;
};

TEST_F(FileSet, ReplacesEveryFileKeepingPermissionsAndLinks) {
  put("a.dic", "old dic");
  put("real.dat", "old dat");
  ASSERT_TRUE(QFile::setPermissions(path("a.dic"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(path("real.dat"), path("a.dat")));
  {
    Tfileset set;
    for (const char* name : {"a.dic", "a.dat", "a.dep"})
      ASSERT_EQ(set.add(path(name), QByteArray("new ") + name), "");
    QString failed;
    EXPECT_EQ(set.commit(failed), "");
    EXPECT_EQ(failed, "");
  }
  EXPECT_EQ(entries(), (QStringList{"a.dat", "a.dep", "a.dic", "real.dat"}));
  EXPECT_EQ(bytes("a.dic") + "|" + bytes("a.dat") + "|" + bytes("a.dep"), "new a.dic|new a.dat|new a.dep");
  EXPECT_EQ(QFileInfo(path("a.dic")).permissions() & 0x0fff,
            QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
  EXPECT_TRUE(QFileInfo(path("a.dat")).isSymLink());  // the file it names was replaced
}

// When the last file cannot be put in place (its folder went away after it
// was written, or a folder took its name), the files already replaced get
// their old contents back, a target that did not exist is gone again, and
// neither new files nor kept old ones are left behind.
TEST_F(FileSet, AFailureLeavesEveryTargetAsItWas) {
  const struct {
    const char* last;
    bool removefolder;
    QString reason;
  } cases[] = {
      {"sub/a.dep", true, "The folder does not exist"},
      {"folder.dep", false, "Is a directory"},
  };
  for (const auto& c : cases) {
    put("a.dic", "old dic");
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder.dep"));
    Tfileset set;
    for (const char* name : {"a.dic", "a.dat", c.last}) ASSERT_EQ(set.add(path(name), "new"), "");
    if (c.removefolder) {
      ASSERT_TRUE(QDir(path("sub")).removeRecursively());
    }
    QString failed;
    EXPECT_EQ(set.commit(failed), c.reason);
    EXPECT_EQ(failed, path(c.last));
    EXPECT_EQ(bytes("a.dic"), "old dic");
    EXPECT_FALSE(QFileInfo::exists(path("a.dat")));
    EXPECT_TRUE(QFileInfo(path("folder.dep")).isDir());
    EXPECT_TRUE(entries("folder.dep").isEmpty());
    EXPECT_EQ(entries(), (QStringList{"a.dic", "folder.dep"}) << (c.removefolder ? QStringList() : QStringList{"sub"}))
        << c.last;
    QDir(path("sub")).removeRecursively();
  }
}

TEST_F(FileSet, ATemporaryThatCannotBeMadeIsRefusedAndRemoved) {
  {
    Tfileset set;
    EXPECT_EQ(set.add(path("a.dic"), "new"), "");
    EXPECT_EQ(set.add(path("missing/a.dat"), "new"), "The folder does not exist");
  }
  EXPECT_TRUE(entries().isEmpty());
}

// A new file that the disk cuts short (here the file size limit, which cuts
// a write short as a full disk does) is refused with the system's reason,
// and no new file is left behind.
TEST_F(FileSet, AWriteCutShortIsRefusedAndRemoved) {
  put("a.dic", "old dic");
  put("a.dat", "old dat");
  {
    Tfileset set;
    EXPECT_EQ(set.add(path("a.dic"), "new"), "");
    test::Tfilesizelimit limit(1000);
    EXPECT_EQ(set.add(path("a.dat"), QByteArray(100000, 'x')), QString::fromLocal8Bit(std::strerror(EFBIG)));
  }
  EXPECT_EQ(bytes("a.dic") + "|" + bytes("a.dat"), "old dic|old dat");
  EXPECT_EQ(entries(), (QStringList{"a.dat", "a.dic"}));
}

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

}  // namespace
}  // namespace vemra
