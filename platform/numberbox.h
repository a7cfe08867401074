#pragma once
// A number box: a spin box for real numbers that reads a typed number with
// either a period or a comma as its decimal mark, as every edit box of the
// program does (editnumber). A plain QDoubleSpinBox would take the mark that
// is not the locale's for a thousands separator and read a typed 0,5 as 5
// under an English locale. The box shows its value in the locale's form.
//
//   auto* alpha = new Tnumberbox;   // set up as any QDoubleSpinBox

#include <QDoubleSpinBox>

namespace vemra {

class Tnumberbox : public QDoubleSpinBox {
 public:
  explicit Tnumberbox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {}

  // A number within the range is acceptable; a number outside it, or a text
  // on its way to a number ("", "-", "1,", "2E"), is intermediate; any other
  // text is refused.
  QValidator::State validate(QString& text, int& position) const override;
  // Nothing to mend: the spin box's own fixup drops the locale's thousands
  // separator, which would make 1,000.5 read as 1.0005 under a German locale.
  void fixup(QString&) const override {}
  double valueFromText(const QString& text) const override;
};

}  // namespace vemra
