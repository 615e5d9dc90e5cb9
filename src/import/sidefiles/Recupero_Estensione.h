#pragma once
// The recovery-key importer's extension: the rules of the coordinate keys and of the visit planning
// key, with their questions, file dialogs and reports.

#include "import/sidefiles/Aggiornamento.h"

#include <QString>

namespace file_ente {

struct EsitoEstensione : EsitoFile {
    bool eseguita = false; // the key is one of the extension's
    bool chiusura = false; // the importer goes on with its closing steps
};

// Runs the rule of `chiave` (compared exactly). Every message of the rule is shown here; only an
// error that stops the run comes back not ok, holding the importer's error report ("Travaso Dati"),
// which the importer shows before it ends without its closing steps.
EsitoEstensione RecuperaDatiDaFileDiOrigineEstensione(const QString &chiave);

} // namespace file_ente
