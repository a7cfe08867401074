#include "rasterexport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include <platform/textfile.h>

#include "gifwriter.h"
#include "plot.h"

namespace vemra {

namespace {

// The Qt image format of an extension; empty for GIF (giflib) and for
// extensions that are not raster export formats.
QByteArray qtformat(const QString& extension) {
  const QString e = extension.toLower();
  if (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) return "jpeg";
  if (e == QLatin1String("tif") || e == QLatin1String("tiff")) return "tiff";
  if (e == QLatin1String("png")) return "png";
  if (e == QLatin1String("bmp")) return "bmp";
  return {};
}

}  // namespace

bool israsterextension(const QString& extension) {
  return !qtformat(extension).isEmpty() || extension.toLower() == QLatin1String("gif");
}

bool encodeimage(const QImage& image, const QString& extension, QByteArray& bytes, QString& error) {
  // A graph is an opaque picture on white: no alpha channel in any format.
  const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
  if (extension.toLower() == QLatin1String("gif")) return encodegif(opaque, bytes, error);
  const QByteArray format = qtformat(extension);
  if (format.isEmpty()) {
    error = QStringLiteral("Unknown image type \"%1\": the file name must end in .jpg, .tif, .gif, "
                           ".png or .bmp").arg(extension);
    return false;
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(opaque)) {
    error = writer.errorString();
    return false;
  }
  return true;
}

QString exportraster(const grcontext& g, const QString& path) {
  QString error = exportrefusal(g);
  if (!error.isEmpty()) return error;
  QByteArray bytes;
  if (encodeimage(*g.bitmap, QFileInfo(path).suffix(), bytes, error)) writefilesafely(path, bytes, error);
  return error;
}

}  // namespace vemra
