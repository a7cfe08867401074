#pragma once
// Saving a file whole. The new contents go to a file of their own beside the
// target and replace it by one rename once complete and synced to the disk,
// so the target always holds a whole file, old or new. The files a save makes
// beside its target are hidden (their names begin with a dot, so file dialogs
// do not list them) and named after it, the save's token (eight hexadecimal
// digits) and their kind: ".a.dat.1a2b3c4d.vemra-new". The save holds an
// exclusive lock on each such file for as long as it works on it: what a save
// killed on the way leaves is removed when the target is next saved or opened
// (recoverfilesets, platform/fileset.h), and a file whose lock another save
// (of this program or another copy of it) holds is left to that save.
//
// When the disk fills up in the middle of a write, the system takes part of
// it and Qt hands back the shorter count without an error, so every write
// here goes through writeall, which checks the count: a new file that did not
// get every byte never replaces its target. Failures name the system's reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QLatin1String>
#include <QString>

class QFileDevice;
class QIODevice;

namespace vemra {

// The system's reason for a failed file operation (an errno code) in words:
// no space left, permission denied, the folder missing, or the system's own
// text; fallback where there is no code.
QString filefailurereason(int code, const QString& fallback);
// Writes all the bytes to the device: empty when every byte went in,
// otherwise the reason. A write that the device took only in part is out of
// room: the reason is the system's, or no space left on the disk where the
// system gives none.
QString writeall(QIODevice& device, QByteArrayView bytes);
// Flushes what was written and checks that all of it is in the file: empty
// when it is, otherwise the reason.
QString checkwrittenfile(QFileDevice& file);

// The kind of a save's file that holds the new contents.
inline constexpr QLatin1String newfilekind("new");
// The end of the name of a save's file of a kind: ".vemra-" and the kind.
QString savefilesuffix(QLatin1String kind);
// The name of a save's file of a kind beside its target: "." + the target's
// name + "." + token + savefilesuffix(kind).
QString savefilename(const QString& target, const QString& token, QLatin1String kind);
// A save's token, from the system's source: a process started afresh (or
// forked) draws its own.
QString newsavetoken();
// The file a path names: absolute, with symbolic links followed (those of
// its folder where the file does not exist).
QString resolvedpath(const QString& path);
// Creates a save's file, which must not exist yet, with the permissions of
// target where that is a file, and holds its lock while the file stays open:
// empty or the reason.
QString createsavefile(QFile& file, const QString& target);
// Takes the lock of a save's file left by another save, which must be open:
// false while a save in progress holds it, or when the name no longer names
// the open file.
bool lockleftover(QFile& file);
// Removes a file that a save left, unless a save in progress holds its lock.
void removeleftover(const QString& path);
// Checks what was written to the file and syncs it to the disk: empty or the
// reason.
QString syncfile(QFile& file);
// Renames a file, replacing a file of the new name in one step: empty when
// done, otherwise the reason.
QString renamefile(const QString& from, const QString& to);
// Makes the names in a folder (new files, renames) last on the disk.
void syncfolder(const QString& folder);

// The new file of one save: written as a QFile, then put in place of its
// target (where a symbolic link points, for a link) by commitsavefile, its
// lock held until then. A new file not put in place is removed with the
// object.
class Tsavefile : public QFile {
 public:
  explicit Tsavefile(const QString& target);
  ~Tsavefile() override;
  Tsavefile(const Tsavefile&) = delete;
  Tsavefile& operator=(const Tsavefile&) = delete;
  // The target as named.
  const QString& target() const { return target_; }

 private:
  friend QString opensavefile(Tsavefile& file);
  friend QString commitsavefile(Tsavefile& file);
  void discard();

  QString target_, resolved_;
  bool created_ = false, committed_ = false;
};

// Removes what saves of the target killed on the way left, then creates the
// new file for writing: empty when created, otherwise the reason (an
// existing target that may not be written is refused).
QString opensavefile(Tsavefile& file);
// Checks and syncs what was written, then puts the new file in place: empty
// when done, otherwise the reason (the target then stays as it was and the
// new file is gone).
QString commitsavefile(Tsavefile& file);
// Writes the bytes as the whole file: empty when done, otherwise the reason
// (the file then as it was).
QString savebytes(const QString& path, QByteArrayView bytes);

}  // namespace vemra
