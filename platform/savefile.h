#pragma once
// Saving through QSaveFile, which replaces the target only once the new file
// is complete. When the disk fills up in the middle of a write, the system
// takes part of it and Qt hands back the shorter count without an error, so
// every write here goes through writeall, which checks the count: a new file
// that did not get every byte never replaces its target. Failures name the
// system's reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QFileDevice;
class QIODevice;
class QSaveFile;

namespace vemra {

// The system's reason for a failed file operation (an errno code) in words:
// no space left, permission denied, the folder missing, or the system's own
// text; fallback where there is no code.
QString filefailurereason(int code, const QString& fallback);
// Opens the file for writing: empty when opened, otherwise the reason.
QString opensavefile(QSaveFile& file);
// Writes all the bytes to the device: empty when every byte went in,
// otherwise the reason. A write that the device took only in part is out of
// room: the reason is the system's, or no space left on the disk where the
// system gives none.
QString writeall(QIODevice& device, QByteArrayView bytes);
// Flushes what was written and checks that all of it is in the new file:
// empty when it is, otherwise the reason (the writing then cancelled).
QString checksavefile(QSaveFile& file);
// Flushes what was written and checks that all of it is in the file: empty
// when it is, otherwise the reason.
QString checkwrittenfile(QFileDevice& file);
// checksavefile, then puts the new file in place: empty when done, otherwise the reason (the target then
// stays as it was).
QString commitsavefile(QSaveFile& file);
// Writes the bytes as the whole file through a QSaveFile: empty when done,
// otherwise the reason (the file then as it was).
QString savebytes(const QString& path, QByteArrayView bytes);

// Files that belong together, replaced as one: each new file is written
// whole to a temporary file beside its target, and commit puts them all in
// place or none. The old targets are kept aside until every new file is in
// place and put back on any failure, so a failure leaves every target as it
// was. Temporaries not put in place are removed with the set.
class Tfileset {
 public:
  Tfileset() = default;
  Tfileset(const Tfileset&) = delete;
  Tfileset& operator=(const Tfileset&) = delete;
  ~Tfileset();
  // Writes the new contents of target to a temporary file beside it (with
  // the target's permissions, where it exists): empty when complete,
  // otherwise the reason, and the set is not to be committed.
  QString add(const QString& target, const QByteArray& bytes);
  // Replaces each target by its new file, in the order added: empty when
  // done, otherwise the reason and, in failedpath, the target that could not
  // be replaced; every target then is as it was, and no new file is left.
  QString commit(QString& failedpath);

 private:
  struct Tmember {
    QString path;       // the target as named
    QString target;     // the file it names, symbolic links followed
    QString temporary;  // the new file, until it is put in place
    QString backup;     // where the old target is kept, while it is
    bool placed = false;
  };
  // Puts one new file in place, the old target aside: empty or the reason.
  QString place(Tmember& m);
  // Undoes every placing and moving aside, in reverse order.
  void restore();
  void removetemporaries();
  std::vector<Tmember> members_;
};

}  // namespace vemra
