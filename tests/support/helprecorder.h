#pragma once
// Records the help pages the program asks for, instead of opening windows.

#include <QStringList>

namespace vemra::test {

void installhelprecorder();
// The pages asked for since the last call, in order.
QStringList takehelppages();

}  // namespace vemra::test
