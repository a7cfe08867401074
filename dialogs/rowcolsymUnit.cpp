/*
 * Runs a window that turns the groups or values of a selected record into colour and symbol texts
 * in the sheet. execute() fetches the record, remembers the current sheet and fills the group
 * grid; until it has succeeded, arr is null and the handlers that write to the sheet return at
 * once. Cell edits and the automatic group buttons build one text per group for writegroups(),
 * whereas value colours are written row by row. The record is not refreshed while the window stays
 * open, so both writing paths compare its row numbers with the sheet's present row count. User
 * images are kept by the document, independent of the record.
 */
#include "rowcolsymUnit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/document.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <graph/gradient.h>
#include <graph/grouppalette.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/gridview.h>

#include "rowcolsym.h"
#include "sheetdialog.h"

namespace vemra {

TrowcolsymForm::TrowcolsymForm(QWidget* owner)
    : QWidget(owner),
      headingLabel(new QLabel(QStringLiteral("Set colors and symbols according to group"))),
      symGrid(new Tgrid(this)),
      symGridView(new TgridView(symGrid)),
      autocolorButton(new QPushButton(QStringLiteral("Auto colors"))),
      schemeCombo(new QComboBox),
      colscaleButton(new QPushButton(QStringLiteral("Value colors"))),
      colorCombo(new QComboBox),
      autosymbolButton(new QPushButton(QStringLiteral("Auto symbols"))),
      closeButton(new QPushButton(QStringLiteral("Close"))) {
  initsheetdialog(this, QStringLiteral("Row colors/symbols"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedSize(478, 401);

  // Column 0 is a row header of no width, so that the group names stand in
  // a fixed column under their own header.
  symGrid->setcolcount(4);
  symGrid->setrowcount(1);
  symGrid->setfixedrows(1);
  symGrid->setfixedcols(2);
  symGrid->setcolwidth(0, 0);
  symGrid->setcolwidth(groupcolumn, 110);
  symGrid->setcolwidth(colorcolumn, 90);
  symGrid->setcolwidth(symbolcolumn, 100);
  symGrid->setcell(groupcolumn, 0, QStringLiteral("Group"));
  symGrid->setcell(colorcolumn, 0, QStringLiteral("Color"));
  symGrid->setcell(symbolcolumn, 0, QStringLiteral("Symbol"));
  // Only the Color and Symbol cells below the header get an editor; the empty result leaves group
  // names and headers without one.
  symGridView->celleditor = [](int c, int r) -> Tcelleditor {
    if (r >= 1 && c == colorcolumn) return {Tcelleditor::color, {}};
    if (r >= 1 && c == symbolcolumn) return {Tcelleditor::picklist, symbolpicklist()};
    return {};
  };
  // The view reports a finished edit through its model, and the handler then reads the new colour
  // or text back from symGrid.
  connect(symGridView->gridmodel(), &TgridModel::celledited, this,
          &TrowcolsymForm::symGridAfterCloseInplaceEditor);

  auto* imagePanel = new QGridLayout;
  imagePanel->addWidget(new QLabel(QStringLiteral("Load image symbol")), 0, 0, 1, 2);
  for (int k = 1; k <= 8; ++k) {
    imageButtons[k] = new QPushButton(QStringLiteral("Image %1").arg(k));
    images[k] = new QLabel;
    images[k]->setFixedSize(24, 24);
    images[k]->setAlignment(Qt::AlignCenter);
    imagePanel->addWidget(imageButtons[k], k, 0);
    imagePanel->addWidget(images[k], k, 1);
    // k is captured by value because the loop variable is gone by the time a button is clicked.
    connect(imageButtons[k], &QPushButton::clicked, this, [this, k] { imageButtonClick(k); });
  }
  imagePanel->setRowStretch(9, 1);

  // autocolorButtonClick() passes the position in this list to grouppalette() as the scheme
  // number, so reordering the names would change which palette each one selects.
  schemeCombo->addItems({QStringLiteral("Blue-yellow"), QStringLiteral("Pastels"), QStringLiteral("Primaries"),
                         QStringLiteral("Grays")});
  // Here too the index is the scheme number, handed through valuecolors() to color_map().
  colorCombo->addItems(gradientschemenames());
  auto* buttonPanel = new QGridLayout;
  buttonPanel->addWidget(autocolorButton, 0, 0);
  buttonPanel->addWidget(schemeCombo, 1, 0);
  buttonPanel->addWidget(colscaleButton, 0, 1);
  buttonPanel->addWidget(colorCombo, 1, 1);
  buttonPanel->addWidget(autosymbolButton, 0, 2);
  buttonPanel->setColumnStretch(3, 1);
  buttonPanel->addWidget(closeButton, 1, 4);

  auto* middle = new QHBoxLayout;
  middle->addWidget(symGridView, 1);
  middle->addLayout(imagePanel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headingLabel);
  layout->addLayout(middle, 1);
  layout->addLayout(buttonPanel);

  connect(autocolorButton, &QPushButton::clicked, this, &TrowcolsymForm::autocolorButtonClick);
  connect(autosymbolButton, &QPushButton::clicked, this, &TrowcolsymForm::autosymbolButtonClick);
  connect(colscaleButton, &QPushButton::clicked, this, &TrowcolsymForm::colscaleButtonClick);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void TrowcolsymForm::execute() {
  // Data columns are optional here, which is why colscaleButtonClick() has to test numcolumns
  // itself.
  TmyarrayP fresh = fetcharray(true);
  if (!fresh) return dropunshown(this);
  arr = std::move(fresh);
  sheet = document().currentsheet();
  fillgrid();
  // The previews are read afresh from the document each time, since its images can outlast the
  // record shown before.
  for (int k = 1; k <= 8; ++k) showimage(k);
  show();
}

void TrowcolsymForm::fillgrid() {
  const std::vector<Trowgroup> groups = rowgroups(*arr);
  symGrid->beginupdate();
  // One row more than there are groups, for the header in row 0; group g therefore stands in grid
  // row g.
  symGrid->setrowcount(static_cast<int>(groups.size()) + 1);
  for (int g = 1; g <= static_cast<int>(groups.size()); ++g) {
    const Trowgroup& group = groups[static_cast<std::size_t>(g - 1)];
    symGrid->setcell(groupcolumn, g, group.name);
    // Fill and text are set separately: a group of mixed colours gets the default fill with an
    // empty text, which tells it from a group that is uniformly of that colour.
    symGrid->setcellcolor(colorcolumn, g, group.color);
    symGrid->setcell(colorcolumn, g, group.colortext);
    symGrid->setcell(symbolcolumn, g, group.symbol);
  }
  symGrid->endupdate();
}

void TrowcolsymForm::writegroups(int col, const std::vector<QString>& texts) const {
  Tsheetwriter w(document(), sheet);
  const int rows = w.grid()->rowcount();
  for (int i = 1; i <= arr->numrows; ++i) {
    // texts may be shorter than the number of groups; groups past its end are skipped just like
    // the "?" group.
    const int g = arr->group1nums[i];
    // Rows in the "?" group, and rows no longer in the sheet, are not written.
    if (g < 1 || g > static_cast<int>(texts.size()) || arr->gridrows[i] >= rows) continue;
    const QString& text = texts[static_cast<std::size_t>(g - 1)];
    // Null, not empty, means leave alone: a default-constructed QString is skipped, while an empty
    // but non-null text would be written.
    if (!text.isNull()) w.settext(col, arr->gridrows[i], text);
  }
  w.commit();
}

void TrowcolsymForm::symGridAfterCloseInplaceEditor(int c, int r) {
  if (!arr || r < 1 || r >= symGrid->rowcount()) return;
  // Only the last entry gets a text, so only group r is written: for r = 3 the entries of groups 1
  // and 2 stay null and group 3 reads index 2.
  std::vector<QString> texts(static_cast<std::size_t>(r));
  if (c == colorcolumn) {
    // The editor changes the cell's colour, so the text is derived from it and put in the cell
    // too, keeping the grid and the sheet in step.
    texts.back() = alphacolortotext(symGrid->cellcolor(c, r));
    symGrid->setcell(c, r, texts.back());
    writegroups(colorcol, texts);
  } else if (c == symbolcolumn) {
    texts.back() = symGrid->cells(c, r);
    writegroups(symbolcol, texts);
  }
}

void TrowcolsymForm::autocolorButtonClick() {
  if (!arr) return;
  const int n = arr->numgroups1;
  TarrayCol colours;
  // The palette counts from 0, so group g takes colours[g - 1]. The grid is updated first and the
  // same texts then go to the sheet.
  grouppalette(colours, n, schemeCombo->currentIndex());
  std::vector<QString> texts(static_cast<std::size_t>(n));
  symGrid->beginupdate();
  for (int g = 1; g <= n; ++g) {
    symGrid->setcellcolor(colorcolumn, g, colours[g - 1]);
    texts[static_cast<std::size_t>(g - 1)] = alphacolortotext(colours[g - 1]);
    symGrid->setcell(colorcolumn, g, texts[static_cast<std::size_t>(g - 1)]);
  }
  symGrid->endupdate();
  writegroups(colorcol, texts);
}

void TrowcolsymForm::autosymbolButtonClick() {
  if (!arr) return;
  std::vector<QString> texts(static_cast<std::size_t>(arr->numgroups1));
  symGrid->beginupdate();
  for (int g = 1; g <= arr->numgroups1; ++g) {
    texts[static_cast<std::size_t>(g - 1)] = autosymbol(g);
    symGrid->setcell(symbolcolumn, g, texts[static_cast<std::size_t>(g - 1)]);
  }
  symGrid->endupdate();
  writegroups(symbolcol, texts);
}

void TrowcolsymForm::colscaleButtonClick() {
  if (!arr) return;
  if (arr->numcolumns == 0) return dialogs().showerror(QStringLiteral("No data selected"));
  const std::vector<TalphaColor> colors = valuecolors(*arr, colorCombo->currentIndex());
  // No row has a value, so there is no range to map and the sheet stays untouched.
  if (colors.empty()) return;
  Tsheetwriter w(document(), sheet);
  const int rows = w.grid()->rowcount();
  for (int i = 1; i <= arr->numrows; ++i) {
    const TalphaColor color = colors[static_cast<std::size_t>(i - 1)];
    // Works by row rather than by group, so rows of the "?" group are coloured as well. Colour 0
    // marks a row without a value, which keeps the colour it has. The group grid is not refilled.
    if (color != 0 && arr->gridrows[i] < rows) w.settext(colorcol, arr->gridrows[i], alphacolortotext(color));
  }
  w.commit();
}

void TrowcolsymForm::imageButtonClick(int k) {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Image %1").arg(k);
  if (dialogs().opendialog(dialog)) openimage(dialog.filename, k);
}

void TrowcolsymForm::openimage(const QString& filename, int k) {
  QImage image;
  if (!image.load(filename)) {
    dialogs().showerror(QStringLiteral("Could not read a picture from the file ") + filename);
    return;
  }
  document().setuserimage(k, image, filename);
  // Must follow setuserimage(), because showimage() reads the picture back from the document.
  showimage(k);
  document().redrawsheets();
}

void TrowcolsymForm::showimage(int k) {
  const QImage& image = document().userimage(k);
  if (image.isNull()) {
    images[k]->clear();
    return;
  }
  // The longer side becomes 24 pixels and the proportions stay: a 48 x 24 picture is shown as 24 x
  // 12, centred in its label.
  images[k]->setPixmap(QPixmap::fromImage(image.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace vemra
