#include "savefile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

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

QString checksavefile(QSaveFile& file) {
  errno = 0;
  const bool flushed = file.flush();
  const int code = errno;
  // A short write leaves the new file smaller than the position written to.
  if (flushed && file.error() == QFileDevice::NoError && file.size() >= file.pos()) return QString();
  const QString reason = filefailurereason(code != 0 ? code : EIO, file.errorString());
  file.cancelWriting();
  return reason;
}

QString commitsavefile(QSaveFile& file) {
  if (QString reason = checksavefile(file); !reason.isEmpty()) return reason;
  errno = 0;
  if (file.commit()) return QString();
  return filefailurereason(errno, file.errorString());
}

}  // namespace vemra
