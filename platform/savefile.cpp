#include "savefile.h"

#include <QFile>
#include <QFileInfo>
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

}  // namespace vemra
