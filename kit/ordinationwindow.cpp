/*
 * Shared helpers for the ordination windows: they fetch a selection that is large enough, build
 * the overlay check boxes, turn their states into plot options and fill the axis lists. One table
 * ties each box's caption to its field in Toverlaychecks, and both the building and the listing of
 * boxes go through it. Fields of boxes that were not built stay nullptr, which the later steps
 * accept.
 */
#include "ordinationwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <platform/dialogs.h>

#include "displayonly.h"
#include "plotpage.h"
#include "windowkit.h"

namespace vemra {

TmyarrayP fetchordinationarray() {
  TmyarrayP fresh = fetcharray(false);
  // A null result passes straight through without a second message, as only a selection that was
  // fetched is measured.
  if (fresh && (fresh->numrows < 2 || fresh->numcolumns < 2)) {
    dialogs().showerror(QStringLiteral("At least 2 rows and 2 columns required"));
    return nullptr;
  }
  return fresh;
}

namespace {

// The boxes' captions and fields, in the order of Toverlaybox.
struct Toverlayboxcaption {
  const char* caption;
  // A pointer to member lets the same entry store a new box in one Toverlaychecks and look it up
  // in another.
  QCheckBox* Toverlaychecks::*field;
};

// Indexed by the value of Toverlaybox, so entries must follow the enum: rowlabels is 3 and finds
// "Row labels". A new box needs its place in both.
constexpr Toverlayboxcaption overlayboxcaptions[] = {
    {"95% ellipses", &Toverlaychecks::ellipses},
    {"Convex hulls", &Toverlaychecks::hulls},
    {"Min. spanning tree", &Toverlaychecks::spanningtree},
    {"Row labels", &Toverlaychecks::rowlabels},
    {"Group labels", &Toverlaychecks::grouplabels},
    {"Group legend", &Toverlaychecks::grouplegend},
};

bool boxchecked(const QCheckBox* box) { return box && box->isChecked(); }

}  // namespace

QList<QCheckBox*> Toverlaychecks::all() const {
  QList<QCheckBox*> offered;
  for (const Toverlayboxcaption& b : overlayboxcaptions)
    if (this->*b.field) offered.append(this->*b.field);
  return offered;
}

Toverlaychecks addoverlaychecks(QVBoxLayout* column) {
  return addoverlaychecks(column, {Toverlaybox::ellipses, Toverlaybox::hulls, Toverlaybox::spanningtree,
                                   Toverlaybox::rowlabels, Toverlaybox::grouplabels, Toverlaybox::grouplegend});
}

// Name each box once: a repeated one would be added to the column again, and its field would keep
// only the later box.
Toverlaychecks addoverlaychecks(QVBoxLayout* column, std::initializer_list<Toverlaybox> boxes) {
  Toverlaychecks c;
  for (Toverlaybox box : boxes) {
    const Toverlayboxcaption& b = overlayboxcaptions[static_cast<int>(box)];
    c.*b.field = addcheck(column, QString::fromLatin1(b.caption));
    setdisplayonly({c.*b.field});
  }
  return c;
}

Tordinationoverlays overlayoptions(const Toverlaychecks& checks, Toverlayorder order) {
  Tordinationoverlays o;
  o.order = order;
  o.ellipses = boxchecked(checks.ellipses);
  o.hulls = boxchecked(checks.hulls);
  o.spanningtree = boxchecked(checks.spanningtree);
  o.rowlabels = boxchecked(checks.rowlabels);
  o.grouplabels = boxchecked(checks.grouplabels);
  o.grouplegend = boxchecked(checks.grouplegend);
  return o;
}

void fillaxislists(const QStringList& items, QComboBox* x, QComboBox* y, const QList<QComboBox*>& others) {
  QList<QComboBox*> combos = {x, y};
  combos += others;
  for (QComboBox* combo : combos) {
    // The blocker lasts for one pass of the loop, so the combo's signals work again before the
    // next one is filled.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(0);
  }
  // The loop's blockers are gone by now, so y needs a new one. With a single item, both axes stay
  // on it.
  const QSignalBlocker quiet(y);
  if (items.size() > 1) y->setCurrentIndex(1);
}

}  // namespace vemra
