#pragma once
// The previous generation's work orders as the console's hidden grid lists them.

#include <QString>
#include <QStringList>

namespace migrazione {

// The row (as text) whose first column holds exactly `progressivo`, "-1" when none does. Row 0 is
// the captions row and takes part like any other.
QString GetRigaLavDULM(const QStringList &primaColonna, const QString &progressivo);

} // namespace migrazione
