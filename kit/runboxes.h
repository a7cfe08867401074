#pragma once
// The boxes of a computation's outcome: the warnings it handed back, then its
// refusal; or, for a run of several parts that each may fail, one box for
// all that the run has to say.

#include <QString>
#include <QStringList>

namespace vemra {

// Each warning in an error box, in order, then the refusal in an error box
// when there is one. True when there is no refusal.
bool showrunboxes(const QStringList& warnings, const QString& refusal);

// The texts of a run in one error box, one a line in their order, each text
// once (parts refused for the same reason say it once); no box when there
// is no text.
void showinonebox(const QStringList& texts);

}  // namespace vemra
