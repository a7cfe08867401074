#pragma once
// The pictures of the stratigraphic chart's image buttons, drawn here.

#include <QIcon>

namespace vemra {

enum class Tchartpicture { close, copy, deletepanel, zoomin, zoomout, moveleft, moveright };

QIcon chartpicture(Tchartpicture picture);

}  // namespace vemra
