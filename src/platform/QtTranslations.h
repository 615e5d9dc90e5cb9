#pragma once
// Qt's own texts (file dialogs, the text fields' context menu, standard buttons) in Italian, from the
// translations the system installs beside Qt.

class QCoreApplication;

namespace platform {

// Installs Qt's Italian translations on the application; false when the system has none.
bool installQtTranslations(QCoreApplication &app);

} // namespace platform
