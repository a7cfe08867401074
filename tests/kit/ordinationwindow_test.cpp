/*
 * Tests the check boxes that select the overlays of an ordination plot. addoverlaychecks fills a
 * layout column and returns pointers to the boxes, and overlayoptions later reads those boxes into
 * a set of flags plus a drawing order. The page widget owns the boxes, so it has to outlive the
 * pointers.
 */
#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <kit/ordinationwindow.h>

namespace vemra {
namespace {

QStringList columncaptions(const QVBoxLayout* column) {
  QStringList captions;
  // A layout item that is not a widget gives a null pointer, which qobject_cast passes on as null,
  // so spacers are skipped.
  for (int i = 0; i < column->count(); ++i)
    if (const auto* box = qobject_cast<const QCheckBox*>(column->itemAt(i)->widget())) captions << box->text();
  return captions;
}

// Each box, checked alone, turns on its own overlay and no other.
TEST(OverlayChecks, EachBoxAsksForItsOwnOverlay) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  const Toverlaychecks checks = addoverlaychecks(column);
  EXPECT_EQ(columncaptions(column), QStringList({"95% ellipses", "Convex hulls", "Min. spanning tree", "Row labels",
                                                 "Group labels", "Group legend"}));
  // Pairs each box with the member it should set, so the loop can compare all six flags for each
  // box.
  const std::pair<QCheckBox*, bool Tordinationoverlays::*> cases[] = {
      {checks.ellipses, &Tordinationoverlays::ellipses},       {checks.hulls, &Tordinationoverlays::hulls},
      {checks.spanningtree, &Tordinationoverlays::spanningtree}, {checks.rowlabels, &Tordinationoverlays::rowlabels},
      {checks.grouplabels, &Tordinationoverlays::grouplabels},   {checks.grouplegend, &Tordinationoverlays::grouplegend},
  };
  for (const auto& [box, chosen] : cases) {
    for (QCheckBox* other : checks.all()) EXPECT_FALSE(other->isChecked());
    box->setChecked(true);
    const Tordinationoverlays o = overlayoptions(checks, Toverlayorder::ellipsesfirst);
    EXPECT_EQ(o.order, Toverlayorder::ellipsesfirst);
    // Comparing the member pointers gives true for the checked box's own flag and false for the
    // other five, so two swapped flags would show up.
    for (const auto& [unused, field] : cases) EXPECT_EQ(o.*field, field == chosen) << box->text().toStdString();
    box->setChecked(false);
  }
}

// A window offering some of the boxes gets them in the order it names; the
// others are absent, left out of all() and read as off.
TEST(OverlayChecks, ASubsetInTheOrderNamed) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  const Toverlaychecks checks =
      addoverlaychecks(column, {Toverlaybox::rowlabels, Toverlaybox::ellipses, Toverlaybox::hulls});
  EXPECT_EQ(columncaptions(column), QStringList({"Row labels", "95% ellipses", "Convex hulls"}));
  // all() keeps its own fixed order: ellipses come first here, although the column starts with the
  // row labels.
  EXPECT_EQ(checks.all(), QList<QCheckBox*>({checks.ellipses, checks.hulls, checks.rowlabels}));
  EXPECT_EQ(checks.spanningtree, nullptr);
  EXPECT_EQ(checks.grouplabels, nullptr);
  EXPECT_EQ(checks.grouplegend, nullptr);
  checks.rowlabels->setChecked(true);
  const Tordinationoverlays o = overlayoptions(checks);
  EXPECT_TRUE(o.rowlabels);
  EXPECT_FALSE(o.ellipses || o.hulls || o.spanningtree || o.grouplabels || o.grouplegend);
  // Without a second argument the order is hullsfirst; the test above passes the other value to
  // show that it is carried through.
  EXPECT_EQ(o.order, Toverlayorder::hullsfirst);
}

}  // namespace
}  // namespace vemra
