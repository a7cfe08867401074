/*
 * Builds a captioned dial or slider in a column and ties its value to a label and a callback. Both
 * builders set the range and value before connecting, so building a control does not call change;
 * the label's first text is therefore set by hand.
 */
#include "view3dcontrols.h"

#include <QDial>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace vemra {

namespace {

// The widgets start without a parent; Qt gives them one once the column belongs to a widget.
QLabel* addvaluecaption(QVBoxLayout* column, const char* caption) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromLatin1(caption)));
  auto* label = new QLabel;
  row->addWidget(label);
  row->addStretch();
  column->addLayout(row);
  return label;
}

}  // namespace

QDial* addazimuthdial(QVBoxLayout* column, int value, QLabel*& label, QObject* context, std::function<void()> change) {
  label = addvaluecaption(column, "Azimuth:");
  auto* dial = new QDial;
  dial->setRange(-180, 180);
  dial->setWrapping(true);
  dial->setNotchesVisible(true);
  dial->setValue(value);
  label->setNum(value);
  column->addWidget(dial);
  // The lambda copies the label pointer, so the label must outlive the connection, which ends with
  // context or the dial. An empty change would throw when called.
  QObject::connect(dial, &QDial::valueChanged, context, [label, change = std::move(change)](int v) {
    change();
    label->setNum(v);
  });
  return dial;
}

QSlider* addvaluetrack(QVBoxLayout* column, const char* caption, int low, int high, int value, QLabel*& label,
                       QObject* context, std::function<void()> change, std::function<QString(int)> text) {
  label = addvaluecaption(column, caption);
  auto* track = new QSlider(Qt::Horizontal);
  track->setRange(low, high);
  track->setValue(value);
  column->addWidget(track);
  const auto show = [label, text = std::move(text)](int v) {
    if (text)
      label->setText(text(v));
    else
      label->setNum(v);
  };
  // Reading the value back shows what the slider kept after clamping: 900 in a range of 10 to 500
  // shows 500.
  show(track->value());
  QObject::connect(track, &QSlider::valueChanged, context, [show, change = std::move(change)](int v) {
    change();
    show(v);
  });
  return track;
}

}  // namespace vemra
