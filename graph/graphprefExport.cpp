// Export from the graph preferences window: the graph as SVG, PDF (through
// the Save as PDF dialog) or a raster image, and its confidence ellipses as
// a text file.

#include <QComboBox>

#include <platform/findform.h>

#include "ellipseexport.h"
#include "graphprefUnit.h"
#include "plot.h"
#include "rasterexport.h"
#include "savePDFUnit.h"

namespace vemra {

namespace {
const char* const imageextensions[] = {"svg", "pdf", "jpg", "tif", "gif", "png", "bmp"};

void showfailure(const QString& error) {
  if (!error.isEmpty()) dialogs().showerror(error);
}
}  // namespace

void TgraphprefForm::formatComboChange() {
  const int item = formatCombo->currentIndex();
  if (item >= 0 && item < int(std::size(imageextensions)))
    imSaveDialog.defaultext = QLatin1String(imageextensions[item]);
}

void TgraphprefForm::expImageButtonClick() {
  if (!mygrc) return;
  imSaveDialog.filename.clear();
  if (!dialogs().savedialog(imSaveDialog)) return;
  const QString path = imSaveDialog.filename;
  switch (formatCombo->currentIndex()) {
    case 0: showfailure(exportgraph(*mygrc, path, Tdocumentkind::svg)); break;
    case 1: findform<TsavePDFForm>(this)->execute(path, this); break;
    default: showfailure(exportraster(*mygrc, path)); break;
  }
}

void TgraphprefForm::expEllipsButtonClick() {
  if (!mygrc || !dialogs().savedialog(ellipsSaveDialog)) return;
  showfailure(exportellipses(*mygrc, ellipsSaveDialog.filename));
}

}  // namespace vemra
