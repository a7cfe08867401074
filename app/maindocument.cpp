// The main window as the document of the other windows (kit/document.h):
// the parts of that interface that are more than a field.
#include <QImage>

#include "mainUnit.h"

namespace vemra {

const QImage& TmainForm::userimage(int k) const { return symbitmaps[static_cast<std::size_t>(k)]; }

void TmainForm::setuserimage(int k, const QImage& image, const QString& path) {
  symbitmaps[static_cast<std::size_t>(k)] = image;
  symbitmapnames[static_cast<std::size_t>(k)] = path;
}

QString TmainForm::dictionaryentry(const QString& code) const {
  const QString key = code.toUpper();
  for (int i = 0; i < dictionarynum; ++i)
    if (dictionarycode[static_cast<std::size_t>(i)].toUpper() == key)
      return dictionaryname[static_cast<std::size_t>(i)].trimmed();
  return code;
}

}  // namespace vemra
