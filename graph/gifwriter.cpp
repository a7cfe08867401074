/*
 * Turns a QImage into the bytes of a single-frame GIF with giflib. encodegif first tries to index
 * the pixels by the image's own colours and falls back on median-cut quantisation, then pads the
 * palette to a colour table and writes the screen, the frame and the rows in that order. giflib
 * hands its output to appendbytes, which collects it in a local array; the caller's bytes are set
 * only when all steps, the close included, have succeeded.
 */
#include "gifwriter.h"

#include <gif_lib.h>

#include <unordered_map>
#include <vector>

namespace vemra {

namespace {

// giflib's write callback: UserData is the QByteArray given to EGifOpen, and returning less than
// length would count as a write error.
int appendbytes(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

// The palette indices of the pixels, row by row, and the palette.
struct Tindexed {
  std::vector<GifByteType> pixels;
  std::vector<GifColorType> palette;
};

// The image's own colours, when there are at most 256.
bool exactpalette(const QImage& rgb, Tindexed& out) {
  std::unordered_map<QRgb, GifByteType> index;
  out.pixels.resize(std::size_t(rgb.width()) * rgb.height());
  std::size_t k = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // Drops the top byte, which carries no colour, so that it cannot split one colour into two
      // entries.
      const QRgb c = line[x] & 0xFFFFFFu;
      auto found = index.find(c);
      if (found == index.end()) {
        // A 257th distinct colour ends the attempt and leaves palette and pixels partly filled, so
        // encodegif starts again from an empty Tindexed.
        if (out.palette.size() == 256) return false;
        found = index.emplace(c, GifByteType(out.palette.size())).first;
        out.palette.push_back({GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
      }
      out.pixels[k++] = found->second;
    }
  }
  return true;
}

// 256 colours by giflib's median cut.
bool quantizedpalette(const QImage& rgb, Tindexed& out) {
  const std::size_t n = std::size_t(rgb.width()) * rgb.height();
  std::vector<GifByteType> red(n), green(n), blue(n);
  std::size_t k = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x, ++k) {
      red[k] = GifByteType(qRed(line[x]));
      green[k] = GifByteType(qGreen(line[x]));
      blue[k] = GifByteType(qBlue(line[x]));
    }
  }
  int size = 256;
  out.palette.assign(256, GifColorType{0, 0, 0});
  out.pixels.resize(n);
  if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &size, red.data(), green.data(),
                        blue.data(), out.pixels.data(), out.palette.data()) == GIF_ERROR)
    return false;
  // giflib has set size to the number of entries it really used, which may be below 256.
  out.palette.resize(std::size_t(size));
  return true;
}

// The palette padded to the power of two that GIF colour tables need.
ColorMapObject* colormap(std::vector<GifColorType> palette) {
  // 3 colours give 4 entries, 200 give 256 and a single colour still gives 2; no pixel refers to
  // the black entries added.
  std::size_t size = 2;
  while (size < palette.size()) size *= 2;
  palette.resize(size, GifColorType{0, 0, 0});
  return GifMakeMapObject(int(size), palette.data());
}

QString giferror(int code) {
  const char* text = GifErrorString(code);
  return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

}  // namespace

bool encodegif(const QImage& image, QByteArray& bytes, QString& error) {
  if (image.isNull()) {
    error = QStringLiteral("The image is empty");
    return false;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  Tindexed indexed;
  if (!exactpalette(rgb, indexed)) {
    indexed = Tindexed();
    if (!quantizedpalette(rgb, indexed)) {
      error = QStringLiteral("The image's colours could not be reduced to 256");
      return false;
    }
  }
  ColorMapObject* map = colormap(indexed.palette);
  QByteArray out;
  int code = 0;
  GifFileType* gif = EGifOpen(&out, appendbytes, &code);
  bool ok = gif && map;
  if (ok) {
    EGifSetGifVersion(gif, false);
    ok = EGifPutScreenDesc(gif, rgb.width(), rgb.height(), map->BitsPerPixel, 0, map) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < rgb.height(); ++y)
      ok = EGifPutLine(gif, indexed.pixels.data() + std::size_t(y) * rgb.width(), rgb.width()) == GIF_OK;
    // Read before the close, because EGifCloseFile frees gif.
    if (!ok) code = gif->Error;
  }
  int closecode = 0;
  // The close also runs after a failure, to release gif, but an earlier error code is kept.
  if (gif && EGifCloseFile(gif, &closecode) != GIF_OK && ok) {
    ok = false;
    code = closecode;
  }
  GifFreeMapObject(map);
  if (!ok) {
    error = giferror(code);
    return false;
  }
  bytes = out;
  return true;
}

}  // namespace vemra
