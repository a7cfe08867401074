#pragma once
// The boxes of a computation's outcome: the warnings it handed back, then its
// refusal.

#include <QString>
#include <QStringList>

namespace vemra {

// Each warning in an error box, in order, then the refusal in an error box
// when there is one. True when there is no refusal.
bool showrunboxes(const QStringList& warnings, const QString& refusal);

}  // namespace vemra
