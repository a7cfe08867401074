#pragma once
// Raster export of a graph: its bitmap saved as JPG, TIF, GIF, PNG or BMP,
// the format following the file name's extension.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "grcontext.h"

namespace vemra {

// The image as a file of the format of a file-name extension (without the
// dot, any case): "jpg" or "jpeg", "tif" or "tiff", "gif", "png", "bmp".
// False and the reason for another extension or a failed encoding.
bool encodeimage(const QImage& image, const QString& extension, QByteArray& bytes, QString& error);
// Whether encodeimage knows the extension (without the dot, any case).
bool israsterextension(const QString& extension);

// Saves the graph's bitmap (as the last render pass left it) to the file; the
// file is replaced only once it is complete. Returns an empty text, or the
// error to show to the user; a graph that exportrefusal refuses creates no
// file.
QString exportraster(const grcontext& g, const QString& path);

}  // namespace vemra
