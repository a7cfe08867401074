#include "savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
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
  return target + QLatin1Char('.') + token + savefilesuffix(kind);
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
}  // namespace

QString createsavefile(QFile& file, const QString& target) {
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, newfilepermissions))
    return filefailurereason(errno, file.errorString());
  const QFileInfo info(target);
  if (info.isFile()) file.setPermissions(info.permissions());
  return QString();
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
  close();
  if (created_ && !committed_) QFile::remove(fileName());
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
  QString reason = syncfile(file);
  file.close();
  if (reason.isEmpty()) reason = renamefile(file.fileName(), file.resolved_);
  if (!reason.isEmpty()) {
    file.discard();
    return reason;
  }
  file.committed_ = true;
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
