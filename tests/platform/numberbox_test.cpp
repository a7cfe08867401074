#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

#include <platform/numberbox.h>

namespace vemra {
namespace {

// A typed number is read with either decimal mark under an English and a
// German locale (a plain spin box reads 0,5 as 5 under the first, 0.5 as 5
// under the second); the box shows its value in the locale's form, and a
// text that is no number, or out of range, leaves the value.
TEST(Numberbox, ReadsEitherDecimalMark) {
  const QLocale previous;
  const struct {
    QLocale locale;
    const char* shown;
  } locales[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "2.500"},
                 {QLocale(QLocale::German, QLocale::Germany), "2,500"}};
  for (const auto& l : locales) {
    QLocale::setDefault(l.locale);
    Tnumberbox box;
    box.setDecimals(3);
    box.setRange(-10, 1000);
    box.setValue(2.5);
    EXPECT_EQ(box.text(), l.shown);
    auto* edit = box.findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    const struct {
      const char* typed;
      double value;
    } cases[] = {{"0,5", 0.5}, {"0.25", 0.25}, {" -1,125 ", -1.125}, {"1E2", 100}, {"1,000.5", 100},
                 {"abc", 100},  {"2000", 100},  {"1.5,", 100}};
    for (const auto& c : cases) {
      edit->setText(QString::fromLatin1(c.typed));
      box.interpretText();
      EXPECT_EQ(box.value(), c.value) << c.typed << " " << l.locale.name().toStdString();
    }
    QString text = QStringLiteral("-1E");
    int position = 3;
    EXPECT_EQ(box.validate(text, position), QValidator::Intermediate);  // a number on its way
    text = QStringLiteral("1x");
    EXPECT_EQ(box.validate(text, position), QValidator::Invalid);
  }
  QLocale::setDefault(previous);
}

}  // namespace
}  // namespace vemra
