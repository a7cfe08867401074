#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <platform/fileset.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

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

// The set saved in the tests below: two files that exist and one that does
// not, saved with new contents; step by step as the hook numbers the steps.
class FileSetSteps : public FileSet {
 protected:
  // The order in which the files are added to the set.
  std::vector<const char*> names = {"a.dic", "a.dat", "a.dep"};
  void putold() {
    put("a.dic", "old dic");
    put("a.dat", "old dat");
  }
  // Saves the set with the hook given: the reason of a failure.
  QString save(std::function<bool(int)> hook, const QByteArray& contents = "new") {
    Tfileset set;
    set.setstephook(std::move(hook));
    for (const char* name : names)
      if (QString reason = set.add(path(name), contents + " " + name); !reason.isEmpty()) return reason;
    QString failed;
    return set.commit(failed);
  }
  // The files as one text: "old", the contents given, or a mix.
  QString state(const QByteArray& contents = "new") const {
    const QByteArray files = bytes("a.dic") + "|" + bytes("a.dat") + "|" + bytes("a.dep");
    if (files == "old dic|old dat|(missing)") return QStringLiteral("old");
    if (files == contents + " a.dic|" + contents + " a.dat|" + contents + " a.dep") return QString::fromLatin1(contents);
    return QString::fromLatin1(files);
  }
  // Whether every target holds a whole file, old or new (a.dep new or none).
  bool everyfilewhole() const {
    return (bytes("a.dic") == "old dic" || bytes("a.dic") == "new a.dic") &&
           (bytes("a.dat") == "old dat" || bytes("a.dat") == "new a.dat") &&
           (bytes("a.dep") == "(missing)" || bytes("a.dep") == "new a.dep");
  }
  bool hascommitjournal() const {
    return !QDir(dir.path()).entryList({QStringLiteral("*.vemra-commit")}, QDir::Files | QDir::Hidden).isEmpty();
  }
  void recover() const { recoverfilesets({path("a.dic"), path("a.dat"), path("a.dep")}); }
  void clear() {
    for (const QString& name : entries()) QFile::remove(path(name));
  }
  // The steps of a whole save, and the first step taken with the commit
  // journal in place (the steps before it leave the old set).
  void countsteps(int& steps, int& commitpoint) {
    putold();
    steps = 0;
    commitpoint = -1;
    save([&](int step) {
      if (commitpoint < 0 && hascommitjournal()) commitpoint = step;
      steps = step + 1;
      return true;
    });
    clear();
  }
  // A save of the old set killed before step kill, step failing failing.
  void killedsave(int kill, int failing = -1) {
    putold();
    EXPECT_EXIT(save([=](int step) {
      if (step == kill) _exit(0);
      return step != failing;
    }),
                ::testing::ExitedWithCode(0), "")
        << kill;
  }
  // After a save that stopped at the step: every target holds a whole file,
  // and once the set is read again it is the set expected ("old" or "new")
  // with nothing of the save left beside it.
  void expectfinished(const QString& expected, int step) {
    EXPECT_TRUE(everyfilewhole()) << step;
    recover();
    EXPECT_EQ(state(), expected) << step;
    const QStringList left = expected == "old" ? QStringList{"a.dat", "a.dic"} : QStringList{"a.dat", "a.dep", "a.dic"};
    EXPECT_EQ(entries(), left) << step;
    clear();
  }
};

// A step that fails (any write, the rename of the journal, a link or a
// rename of a file into place) leaves the old set and nothing else; one that
// fails while letting the old files go leaves the new set, and what it could
// not remove goes at the next save or reading of the set.
TEST_F(FileSetSteps, AFailureAtEachStepLeavesTheOldOrTheNewSet) {
  int steps = 0, commitpoint = 0;
  countsteps(steps, commitpoint);
  ASSERT_GT(commitpoint, 3);
  const int placed = commitpoint + 5;  // two links and three renames later every file is in place
  for (int failing = 0; failing < steps; ++failing) {
    putold();
    const QString reason = save([failing](int step) { return step != failing; });
    EXPECT_EQ(reason, failing < placed ? QString::fromLocal8Bit(std::strerror(EIO)) : QString()) << failing;
    EXPECT_EQ(state(), failing < placed ? "old" : "new") << failing;
    expectfinished(failing < placed ? "old" : "new", failing);
  }
}

// The program killed before any step: every target still holds a whole file
// (old or new), and the next reading of the set (or its next save) finishes
// the save the way its journal says: the old set before the commit point,
// the new one from it on.
TEST_F(FileSetSteps, AKillAtEachStepLeavesOldOrNewAndIsFinishedNextTime) {
  int steps = 0, commitpoint = 0;
  countsteps(steps, commitpoint);
  for (int kill = 0; kill < steps; ++kill) {
    killedsave(kill);
    expectfinished(kill < commitpoint ? "old" : "new", kill);
  }
}

// Killed while putting the old files back after a rename failed: the next
// reading finishes the rollback, removing the file the save put where none
// was (a.dep, when it is placed first). (Killed before the journal was
// marked for it, the save is still committed and the next reading finishes
// it forward.)
TEST_F(FileSetSteps, AKillWhileRollingBackIsFinishedNextTime) {
  const struct {
    std::vector<const char*> order;
    int failing;  // a.dat's rename, from the commit point
  } cases[] = {
      {{"a.dic", "a.dat", "a.dep"}, 3},  // after a.dic's link and rename and a.dat's link
      {{"a.dep", "a.dic", "a.dat"}, 4},  // after a.dep's rename, a.dic's link and rename, a.dat's link
  };
  for (const auto& c : cases) {
    names = c.order;
    int steps = 0, commitpoint = 0;
    countsteps(steps, commitpoint);
    const int failing = commitpoint + c.failing;
    for (int kill = failing + 2; kill < failing + 5; ++kill) {
      killedsave(kill, failing);
      expectfinished("old", kill);
    }
  }
}

// A save killed halfway through putting its files in place is finished by
// the next save before that one puts its own in place.
TEST_F(FileSetSteps, TheNextSaveFinishesAKilledOneFirst) {
  int steps = 0, commitpoint = 0;
  countsteps(steps, commitpoint);
  killedsave(commitpoint + 2);  // a.dic in place, a.dat not yet
  EXPECT_EQ(state(), "new a.dic|old dat|(missing)");
  EXPECT_EQ(save({}, "third"), "");
  EXPECT_EQ(state("third"), "third");
  EXPECT_EQ(entries(), (QStringList{"a.dat", "a.dep", "a.dic"}));
}

// The clean-up of another copy of the program (here another reader of the
// set in this one) at any step of a save under way leaves that save's files
// to it: the save completes, and nothing of it is left.
TEST_F(FileSetSteps, ASaveUnderWayIsLeftToItByAnotherCopysCleanUp) {
  int steps = 0, commitpoint = 0;
  countsteps(steps, commitpoint);
  for (int step = 0; step < steps; ++step) {
    putold();
    EXPECT_EQ(save([&](int k) {
      if (k == step) recover();
      return true;
    }),
              "")
        << step;
    EXPECT_EQ(state(), "new") << step;
    EXPECT_EQ(entries(), (QStringList{"a.dat", "a.dep", "a.dic"})) << step;
    clear();
  }
}

// A journal found beside the files is acted on only when every file it
// names belongs to the set read: one that names other files (made up, or
// copied from elsewhere) is left alone, with the files of its save.
TEST_F(FileSetSteps, AJournalNamingOtherFilesIsLeftAlone) {
  putold();
  put("victim.txt", "keep");
  put(".a.dic.0badf00d.vemra-new", "pending");
  put(".a.dic.0badf00d.vemra-rollback", "VEMRA file set\n0badf00d\n0 " + QUrl::toPercentEncoding(path("a.dic")) +
                                           "\n0 " + QUrl::toPercentEncoding(path("victim.txt")) + "\n");
  recover();
  EXPECT_EQ(bytes("victim.txt"), "keep");
  EXPECT_EQ(state(), "old");
  EXPECT_EQ(entries(), (QStringList{".a.dic.0badf00d.vemra-new", ".a.dic.0badf00d.vemra-rollback", "a.dat", "a.dic",
                                    "victim.txt"}));
}

// A save killed while rolling back, before it removed the file it put where
// none was: a file written there since is not the save's, and the next
// reading of the set puts the old files back and leaves that one.
TEST_F(FileSetSteps, AFileWrittenAfterAKilledRollbackStays) {
  names = {"a.dep", "a.dic", "a.dat"};
  int steps = 0, commitpoint = 0;
  countsteps(steps, commitpoint);
  const int failing = commitpoint + 4;  // a.dat's rename
  killedsave(failing + 4, failing);     // a.dat and a.dic back, a.dep not yet removed
  EXPECT_EQ(state(), "old dic|old dat|new a.dep");
  put("a.dep", "user dep");
  recover();
  EXPECT_EQ(state(), "old dic|old dat|user dep");
  EXPECT_EQ(entries(), (QStringList{"a.dat", "a.dep", "a.dic"}));
}

// A rollback journal removes a file that was not there before the save only
// when the file found there is the one the save wrote: of the size and
// SHA-256 hash the journal gives. A journal that gives none (as an earlier
// version wrote them, or made up) or another removes nothing, and the file
// stays; either way nothing of the save is left, and the journal goes.
TEST_F(FileSetSteps, ARollbackRemovesOnlyTheFileTheSaveWrote) {
  const QByteArray sha = QCryptographicHash::hash("old dic", QCryptographicHash::Sha256).toHex();
  const QByteArray othersha = QCryptographicHash::hash("new dic", QCryptographicHash::Sha256).toHex();
  const struct {
    QByteArray identity;
    bool removed;
  } cases[] = {
      {"", false},
      {"7 " + othersha + " ", false},
      {"8 " + sha + " ", false},
      {"7 " + sha + " ", true},
  };
  for (const auto& c : cases) {
    putold();
    put(".a.dic.0badf00d.vemra-rollback",
        "VEMRA file set\n0badf00d\n0 " + c.identity + QUrl::toPercentEncoding(path("a.dic")) + "\n");
    recover();
    EXPECT_EQ(bytes("a.dic"), c.removed ? "(missing)" : "old dic") << c.identity.toStdString();
    EXPECT_EQ(entries(), c.removed ? QStringList{"a.dat"} : (QStringList{"a.dat", "a.dic"}));
    clear();
  }
}

}  // namespace
}  // namespace vemra
