#include "savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vemra {

QString filefailurereason(int code, const QString& fallback) {
  switch (code) {
    case 0: return fallback;
    case ENOSPC:
    case EDQUOT: return QStringLiteral("No space left on the disk");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("Permission denied");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("The folder does not exist");
    default: return QString::fromLocal8Bit(std::strerror(code));
  }
}

QString opensavefile(QSaveFile& file) {
  errno = 0;
  if (file.open(QIODevice::WriteOnly)) return QString();
  return filefailurereason(errno, file.errorString());
}

QString writeall(QIODevice& device, QByteArrayView bytes) {
  errno = 0;
  const qint64 written = device.write(bytes.data(), bytes.size());
  if (written == bytes.size()) return QString();
  int code = errno;
  if (code == 0 && written >= 0) code = ENOSPC;  // taken in part, and no reason given
  return filefailurereason(code, device.errorString());
}

QString checkwrittenfile(QFileDevice& file) {
  errno = 0;
  const bool flushed = file.flush();
  const int code = errno;
  if (flushed && file.error() == QFileDevice::NoError) return QString();
  return filefailurereason(code != 0 ? code : EIO, file.errorString());
}

QString checksavefile(QSaveFile& file) {
  const QString reason = checkwrittenfile(file);
  if (!reason.isEmpty()) file.cancelWriting();
  return reason;
}

QString commitsavefile(QSaveFile& file) {
  if (QString reason = checksavefile(file); !reason.isEmpty()) return reason;
  errno = 0;
  if (file.commit()) return QString();
  return filefailurereason(errno, file.errorString());
}

QString savebytes(const QString& path, QByteArrayView bytes) {
  QSaveFile file(path);
  QString reason = opensavefile(file);
  if (reason.isEmpty()) reason = writeall(file, bytes);
  // A file not committed is removed with the QSaveFile.
  if (reason.isEmpty()) reason = commitsavefile(file);
  return reason;
}

namespace {
// A name beside path that no file has yet: path, a dot, kind and eight hex digits.
QString freshname(const QString& path, QLatin1String kind) {
  for (;;) {
    const QString name = QStringLiteral("%1.%2%3").arg(path, kind).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                        QLatin1Char('0'));
    if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink()) return name;
  }
}

// Renames a file: empty when done, otherwise the reason.
QString renamefile(const QString& from, const QString& to) {
  QFile file(from);
  errno = 0;
  if (file.rename(to)) return QString();
  return filefailurereason(errno, file.errorString());
}

// A new file as QSaveFile makes one: read and write for all, less the umask.
constexpr QFile::Permissions newfilepermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
    QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
}  // namespace

Tfileset::~Tfileset() { removetemporaries(); }

void Tfileset::removetemporaries() {
  for (Tmember& m : members_)
    if (!m.temporary.isEmpty()) QFile::remove(std::exchange(m.temporary, QString()));
}

QString Tfileset::add(const QString& target, const QByteArray& bytes) {
  const QFileInfo info(target);
  Tmember& m = members_.emplace_back();
  m.path = target;
  m.target = info.exists() ? info.canonicalFilePath() : target;
  m.temporary = freshname(m.target, QLatin1String("new"));
  QFile file(m.temporary);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, newfilepermissions)) {
    m.temporary.clear();
    return filefailurereason(errno, file.errorString());
  }
  if (info.isFile()) file.setPermissions(info.permissions());
  QString reason = writeall(file, bytes);
  if (reason.isEmpty()) reason = checkwrittenfile(file);
  // On the disk before it can replace anything.
  if (reason.isEmpty() && ::fsync(file.handle()) != 0) reason = filefailurereason(errno, file.errorString());
  return reason;
}

QString Tfileset::place(Tmember& m) {
  const QFileInfo old(m.target);
  if (old.exists()) {
    if (!old.isFile()) return filefailurereason(EISDIR, QString());
    const QString backup = freshname(m.target, QLatin1String("old"));
    if (QString reason = renamefile(m.target, backup); !reason.isEmpty()) return reason;
    m.backup = backup;
  }
  if (QString reason = renamefile(m.temporary, m.target); !reason.isEmpty()) return reason;
  m.temporary.clear();
  m.placed = true;
  return QString();
}

void Tfileset::restore() {
  for (auto m = members_.rbegin(); m != members_.rend(); ++m) {
    if (m->placed) QFile::remove(m->target);
    m->placed = false;
    if (!m->backup.isEmpty()) renamefile(m->backup, m->target);
    m->backup.clear();
  }
}

QString Tfileset::commit(QString& failedpath) {
  for (Tmember& m : members_) {
    if (QString reason = place(m); !reason.isEmpty()) {
      failedpath = m.path;
      restore();
      removetemporaries();
      return reason;
    }
  }
  for (Tmember& m : members_)
    if (!m.backup.isEmpty()) QFile::remove(std::exchange(m.backup, QString()));
  return QString();
}

}  // namespace vemra
