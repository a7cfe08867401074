#pragma once
// GIF files through giflib (Qt reads GIF but cannot write it).

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vemra {

// The image as a GIF file of one frame, without transparency. The palette
// holds the image's own colours when there are at most 256 of them (a graph
// drawn without smoothing), otherwise 256 colours chosen by giflib's median
// cut. False and the reason when giflib fails.
bool encodegif(const QImage& image, QByteArray& bytes, QString& error);

}  // namespace vemra
