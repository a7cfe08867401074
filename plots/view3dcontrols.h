#pragma once
// The controls of the 3D views (the 3D plot windows and the principal
// components' 3D scatter), each under its caption in a column, with a label
// beside the caption that keeps showing the control's value. A move calls
// the view's change (which places the camera, the light or the shapes), then
// shows the new value.

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDial;
class QLabel;
class QObject;
class QSlider;
class QVBoxLayout;

namespace vemra {

// The "Azimuth:" dial: -180 to 180 degrees, round the circle, notches shown.
QDial* addazimuthdial(QVBoxLayout* column, int value, QLabel*& label, QObject* context, std::function<void()> change);

// A horizontal track bar; the label shows text(value), or the whole number
// when no text is given.
QSlider* addvaluetrack(QVBoxLayout* column, const char* caption, int low, int high, int value, QLabel*& label,
                       QObject* context, std::function<void()> change, std::function<QString(int)> text = {});

// The controls of a 3D scatter view besides its camera and light (the "3D
// plot" window and the principal components' 3D scatter).
struct Tscatter3dcontrols {
  QSlider* sizeTrack = nullptr;  // "Bubble/bar size (%):" 10..500
  QLabel* sizeLabel = nullptr;
  QComboBox* typeComboBox = nullptr;  // "Bubbles", "Bubbles+sticks", "Bars" and in the 3D plot "Colors"
  QCheckBox* linesCheck = nullptr;    // "Lines"; "Biplot" in the principal components window
};

}  // namespace vemra
