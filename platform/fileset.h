#pragma once
// Files that belong together (the dictionary, data and depth files of a RASC
// set), replaced all or none, even when the program is killed on the way.
//
// A save goes in three stages, each file hidden and named after its target
// and the save's token (eight hexadecimal digits), its lock held by the save
// while the save works on it:
//   1. Every new file is written whole beside its target and synced to the
//      disk (".wells.dic.1a2b3c4d.vemra-new").
//   2. A journal listing the set is written and synced as a draft
//      (".vemra-journal") and renamed beside the first target
//      (".wells.dic.1a2b3c4d.vemra-commit"): from then on the new set is
//      complete on the disk and is the one that counts. For a target that
//      does not exist yet the journal gives the size and SHA-256 hash of the
//      new contents: the proof that a file found there later is the save's.
//   3. Each target is replaced by its new file with one rename, its old file
//      kept as a hard link (".vemra-old") until every new file is in place;
//      then the old files and the journal go. A failure on the way renames
//      the journal to ".vemra-rollback" and puts every old file back; a
//      target that did not exist is removed again only while it holds what
//      the save wrote there, so that no rollback (of a journal left stale,
//      made up, or written without the proof) removes a file of another.
// So every target always holds a whole file, old or new, and the set is a
// mix of both only while a journal says which way to finish it.
// recoverfilesets, run by every save of a set before its journal and by the
// readers of a set before they read it, finishes such a journal and removes
// what a save killed before its journal left (new files, a journal draft); a
// file whose lock a save in progress holds (in this program or another copy)
// is that save's, and left to it.
// A single file is saved the same way without a journal (Tsavefile,
// platform/savefile.h): its next save or opening removes the new file of a
// save killed before its rename.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vemra {

// Finishes every save left unfinished among the files of these targets
// (forward after a commit journal, back after a rollback journal) and
// removes the leftovers of saves killed before their journal; the files of a
// save in progress stay. Only a journal whose files are all among the
// targets is acted on: one beside them that names other files (made up, or
// copied from elsewhere) is left alone.
void recoverfilesets(const QStringList& targets);

class Tfileset {
 public:
  Tfileset();
  Tfileset(const Tfileset&) = delete;
  Tfileset& operator=(const Tfileset&) = delete;
  // Removes the new files of a set not committed.
  ~Tfileset();
  // Writes the new contents of target beside it (with the target's
  // permissions, where it exists) and syncs them to the disk: empty when
  // complete, otherwise the reason, and the set is not to be committed.
  QString add(const QString& target, const QByteArray& bytes);
  // Replaces each target by its new file, in the order added: empty when
  // done, otherwise the reason and, in failedpath, the target that could not
  // be replaced; every target then is as it was, and no new file is left
  // (unless even putting the old files back fails: the journal left then
  // says how the next save or reading of the set finishes it).
  QString commit(QString& failedpath);

  // For tests: called before each step that changes the disk, numbered from
  // 0 in order; a hook that returns false makes its step fail as a failing
  // system call would.
  void setstephook(std::function<bool(int step)> hook) { hook_ = std::move(hook); }

 private:
  struct Tmember {
    QString path;          // the target as named
    QString target;        // the file it names, absolute, symbolic links followed
    bool existed = false;  // a file was there before the save
    // Where no file was: the size and SHA-256 hash of what the save wrote
    // there; -1 and empty where the journal gives none.
    qint64 size = -1;
    QByteArray sha256;
  };
  friend void recoverfilesets(const QStringList& targets);
  static void recover(const QStringList& targets);
  // A save found in a journal: the set it lists, past its commit point.
  static bool readjournal(const QString& journal, Tfileset& set);
  // A member as its journal line gives it: "1 target" for a file that
  // existed, "0 size sha256 target" for one that did not, with the proof of
  // what the save wrote there, or "0 target" without it (as earlier versions
  // wrote). The target is percent-encoded, so no field holds a blank. False
  // when the line is none of these.
  static bool readmember(const QByteArray& line, Tmember& m);

  QString newfile(const Tmember& m) const;
  QString oldfile(const Tmember& m) const;
  // The journal in its three states: draft, commit, rollback.
  QString journal(QLatin1String kind) const;
  bool step();
  // The commit point: writes the journal draft, syncs it and renames it to
  // the commit journal. Empty or the reason.
  QString writejournal();
  // Puts each new file in place, keeping the old one: empty, or the reason
  // with failed the member that could not be placed. Resuming a killed save,
  // a member without a new file is in place already.
  QString placeall(bool resuming, const Tmember*& failed);
  // Finishes a save whose commit journal exists: places every new file and
  // lets the old ones go, or on a failure rolls back.
  QString finishforward(bool resuming, const Tmember*& failed);
  // Marks the save for rollback and puts every old file back.
  void rollback();
  // Puts every old file back, removes the new ones and the journal.
  void finishrollback();
  // Whether the target of a member that did not exist holds what the save
  // wrote there.
  static bool holdswritten(const Tmember& m);
  void removenewfiles();

  QString token_;
  std::vector<Tmember> members_;
  // The save's files it holds the locks of (its new files, its journal), or
  // the journal of a save that recovery finishes.
  std::vector<std::unique_ptr<QFile>> held_;
  bool committed_ = false;  // past the commit point: the journal decides
  std::function<bool(int step)> hook_;
  int steps_ = 0;
};

}  // namespace vemra
