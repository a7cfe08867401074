/*
 * Builds one panel's controls at fixed pixel positions and gives them their starting values. Small
 * helpers create and place each kind of control, and the constructor lays them out in rows. The
 * controls are children of the panel and are deleted with it. No signals are connected here, so
 * filling the boxes runs no handler of the owner.
 */
#include "stratpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>

#include "stratchart.h"
#include "stratchartpictures.h"

namespace vemra {

namespace {
QLabel* panellabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  return label;
}

// Returns the pointer with its own type, so a control can be created, placed and stored in one
// expression.
template <typename W>
W* panelcontrol(W* w, int x, int y) {
  w->setGeometry(x, y, 70, 18);
  return w;
}

QToolButton* panelbutton(QWidget* parent, Tchartpicture picture, const QString& hint, int x) {
  auto* b = new QToolButton(parent);
  b->setIcon(chartpicture(picture));
  b->setToolTip(hint);
  b->setGeometry(x, 0, 25, 25);
  return b;
}

// An empty list leaves the index at -1, so readers of the box must allow for no selection.
QComboBox* namebox(QWidget* parent, const QStringList& names, int x, int y) {
  auto* box = panelcontrol(new QComboBox(parent), x, y);
  box->addItems(names);
  box->setCurrentIndex(names.isEmpty() ? -1 : 0);
  return box;
}

// A real number box: digits, sign, decimal separators and an exponent.
QLineEdit* realbox(QWidget* parent, int x, int y) {
  auto* edit = panelcontrol(new QLineEdit(QStringLiteral("100"), parent), x, y);
  // The pattern limits the characters, not their order: "1e-3" passes, but so do "-" and an empty
  // text, so whoever reads the box must still check the conversion.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.,eE ]*")), edit));
  return edit;
}
}  // namespace

// The position in this list is the type's number, which the drawing code casts to Tpaneltype; a
// new name needs the same place in both.
QStringList stratpaneltypenames() {
  return {QStringLiteral("Line"),    QStringLiteral("Dots"),    QStringLiteral("Line+dots"),
          QStringLiteral("Silhouette"), QStringLiteral("Bars"), QStringLiteral("Stacked"),
          QStringLiteral("Spindle"), QStringLiteral("Zones"),   QStringLiteral("Lithology")};
}

// Controls stand at x = 70 and 220, 70 wide, so the right column ends at 290 of 300. Creation
// order is also the default Tab order: Data end comes before Type.
Tspanel::Tspanel(QWidget* parent, const QStringList& columnnames) : QWidget(parent) {
  resize(300, 158);
  deletebutton = panelbutton(this, Tchartpicture::deletepanel, QStringLiteral("Delete"), 0);
  leftbutton = panelbutton(this, Tchartpicture::moveleft, QStringLiteral("Move left"), 30);
  rightbutton = panelbutton(this, Tchartpicture::moveright, QStringLiteral("Move right"), 60);
  widthLabel = panellabel(this, QStringLiteral("Width:"), 4, 31);
  widthEdit = panelcontrol(new QLineEdit(QStringLiteral("100"), this), 70, 30);
  // Accepts up to four digits, so at most 9999, and also an empty box.
  widthEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), widthEdit));
  titleLabel = panellabel(this, QStringLiteral("Title:"), 160, 31);
  titleEdit = panelcontrol(new QLineEdit(this), 220, 30);
  depthLabel = panellabel(this, QStringLiteral("Level:"), 4, 56);
  depthCombo = namebox(this, columnnames, 70, 55);
  dataLabel = panellabel(this, QStringLiteral("Data start:"), 4, 81);
  dataCombo = namebox(this, columnnames, 70, 80);
  data2Label = panellabel(this, QStringLiteral("Data end:"), 4, 106);
  data2combo = namebox(this, columnnames, 70, 105);
  typeLabel = panellabel(this, QStringLiteral("Type:"), 160, 56);
  typecombo = namebox(this, stratpaneltypenames(), 220, 55);
  xstartlabel = panellabel(this, QStringLiteral("X start:"), 160, 81);
  xstartEdit = realbox(this, 220, 80);
  xendlabel = panellabel(this, QStringLiteral("X end:"), 160, 106);
  xendEdit = realbox(this, 220, 105);
  levelsCheck = new QCheckBox(QStringLiteral("Levels left"), this);
  levelsCheck->move(4, 132);
  levelsrCheck = new QCheckBox(QStringLiteral("Levels right"), this);
  levelsrCheck->move(160, 132);
}

// The blockers silence both boxes until the function returns, so a text coming from the record is
// not reported back as a user's edit.
void Tspanel::showxtexts(const Tspanelsettings& s) {
  const QSignalBlocker b1(xstartEdit), b2(xendEdit);
  xstartEdit->setText(s.xstarttext);
  xendEdit->setText(s.xendtext);
}

}  // namespace vemra
