// Graph settings files and "Put in basket" of the graph preferences window.

#include <QPushButton>

#include "basketUnit.h"
#include "graphprefUnit.h"
#include "settingsfile.h"
#include "viewport.h"

namespace vemra {

void TgraphprefForm::saveButtonClick() {
  if (!mygrc || !dialogs().savedialog(settingsSaveDialog)) return;
  const QString error = savesettingsfile(settingsSaveDialog.filename, *mygrc, displaysize(*mygrc));
  if (!error.isEmpty()) dialogs().showerror(error);
}

// Only a file read completely and found sound is applied: the window takes
// the stored paint box size (unless the graph sizes itself), the controls
// and the scale follow, and the graph is drawn again. The owning window's
// rebuild is not called; it takes the new scheme, filling and contour
// levels at its next rebuild.
void TgraphprefForm::openButtonClick() {
  if (!mygrc || !dialogs().opendialog(settingsOpenDialog)) return;
  Tgraphsettings settings;
  const QString error = opensettingsfile(settingsOpenDialog.filename, settings);
  if (!error.isEmpty()) {
    dialogs().showerror(error);
    return;
  }
  grcontext& g = *mygrc;
  applysettings(settings, g);
  if (!g.scrollbox && g.paintbox && parentWidget()) fitowner(settings.width, settings.height, g.paintbox->size());
  init();
  updatescale(g);
  redraw();
}

void TgraphprefForm::basketButtonClick() {
  if (!mygrc) return;
  QString name = mygrc->name;
  if (!dialogs().inputquery(QStringLiteral("Add to basket"), QStringLiteral("Name of graphic:"), name)) return;
  mygrc->name = name;
  if (basketForm) basketForm->add(*mygrc);
}

}  // namespace vemra
