#include "savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "fileset.h"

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

QString savefilesuffix(QLatin1String kind) { return QLatin1String(".vemra-") + kind; }

QString savefilename(const QString& target, const QString& token, QLatin1String kind) {
  const QFileInfo info(target);
  return info.path() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') + token + savefilesuffix(kind);
}

QString newsavetoken() {
  return QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

QString resolvedpath(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

namespace {
// A new file as the system makes one: read and write for all, less the umask.
constexpr QFile::Permissions newfilepermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
    QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

// Whether the name still names the open file: the same file on the disk.
bool namesfile(const QString& path, const QFile& file) {
  struct stat opened {}, named {};
  return ::fstat(file.handle(), &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Waits for the exclusive lock of an open file: false where the file system
// has no locks.
bool lockwaiting(const QFile& file) {
  int result = 0;
  do result = ::flock(file.handle(), LOCK_EX);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// The most attempts at a file that another copy of the program takes from
// under its name before this one holds its lock.
constexpr int createattempts = 100;
}  // namespace

QString createsavefile(QFile& file, const QString& target) {
  // Between creating the file and locking it, the clean-up of another copy
  // may take it for a leftover and remove it: the file is made anew then. A
  // file system without locks saves unguarded.
  for (int attempt = 0; attempt < createattempts; ++attempt) {
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, newfilepermissions))
      return filefailurereason(errno, file.errorString());
    if (!lockwaiting(file) || namesfile(file.fileName(), file)) {
      const QFileInfo info(target);
      if (info.isFile()) file.setPermissions(info.permissions());
      return QString();
    }
    file.close();
  }
  return filefailurereason(EBUSY, QString());
}

bool lockleftover(QFile& file) {
  return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0 && namesfile(file.fileName(), file);
}

void removeleftover(const QString& path) {
  // Removed while locked, so that no save takes it up meanwhile.
  QFile file(path);
  if (file.open(QIODevice::ReadOnly) && lockleftover(file)) QFile::remove(path);
}

QString syncfile(QFile& file) {
  QString reason = checkwrittenfile(file);
  if (reason.isEmpty() && ::fsync(file.handle()) != 0) reason = filefailurereason(errno, file.errorString());
  return reason;
}

QString renamefile(const QString& from, const QString& to) {
  errno = 0;
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return QString();
  return filefailurereason(errno, QString());
}

void syncfolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Tsavefile::Tsavefile(const QString& target) : target_(target), resolved_(resolvedpath(target)) {
  setFileName(savefilename(resolved_, newsavetoken(), newfilekind));
}

Tsavefile::~Tsavefile() { discard(); }

void Tsavefile::discard() {
  // Removed before its lock goes with the file's closing.
  if (created_ && !committed_) QFile::remove(fileName());
  close();
  created_ = false;
}

QString opensavefile(Tsavefile& file) {
  recoverfilesets({file.resolved_});
  const QFileInfo target(file.resolved_);
  if (target.isDir()) return filefailurereason(EISDIR, QString());
  if (target.exists() && !target.isWritable()) return filefailurereason(EACCES, QString());
  QString reason = createsavefile(file, file.resolved_);
  file.created_ = reason.isEmpty();
  return reason;
}

QString commitsavefile(Tsavefile& file) {
  // Renamed while still open, so that its lock holds until it is in place.
  QString reason = syncfile(file);
  if (reason.isEmpty()) reason = renamefile(file.fileName(), file.resolved_);
  if (!reason.isEmpty()) {
    file.discard();
    return reason;
  }
  file.committed_ = true;
  file.close();
  syncfolder(QFileInfo(file.resolved_).absolutePath());
  return QString();
}

QString savebytes(const QString& path, QByteArrayView bytes) {
  Tsavefile file(path);
  QString reason = opensavefile(file);
  if (reason.isEmpty()) reason = writeall(file, bytes);
  // A file not committed is removed with the Tsavefile.
  if (reason.isEmpty()) reason = commitsavefile(file);
  return reason;
}

}  // namespace vemra
