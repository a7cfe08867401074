#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <plots/histogramcontrols.h>

namespace vemra {
namespace {

// What the window writes redraws nothing; what the user changes is stored and
// redraws; a text that is not a number is ignored.
TEST(Histogramcontrols, OnlyTheUsersChangesRedraw) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  int redraws = 0;
  auto* h = new Thistogramcontrols(column, true, [&] { ++redraws; });
  ASSERT_TRUE(h->normalCheck && h->kernelCheck);

  h->setvalues(2000, -1.5, 2.25, QStringLiteral("-1.5"), QStringLiteral("2.25"));
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(h->numbins, 1000);  // held to the box's range
  EXPECT_EQ(h->startbin, -1.5);
  EXPECT_EQ(h->endEdit->text(), "2.25");

  h->startEdit->setText(QStringLiteral("-1.x"));
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(h->startbin, -1.5);
  h->startEdit->setText(QStringLiteral("-2"));
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(h->startbin, -2.0);
  h->endEdit->setText(QStringLiteral("3.5"));
  h->binsSpin->setValue(7);
  h->kernelCheck->setChecked(true);
  EXPECT_EQ(redraws, 4);
  EXPECT_EQ(h->endbin, 3.5);
  EXPECT_EQ(h->numbins, 7);

  h->setenabled(false, true);
  EXPECT_FALSE(h->binsSpin->isEnabled());
  EXPECT_FALSE(h->normalCheck->isEnabled());
  EXPECT_TRUE(h->flipCheck->isEnabled());

  // Without the curves: no "Fit normal" or "Kernel density".
  Thistogramcontrols plain(column, false, [] {});
  EXPECT_EQ(plain.normalCheck, nullptr);
  plain.setenabled(true, true);
}

}  // namespace
}  // namespace vemra
