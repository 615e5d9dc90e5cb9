#pragma once
// The recovery-key importer's extension: the rules of the coordinate keys and of the visit planning
// key, with their questions, file dialogs and reports.

#include "import/sidefiles/Aggiornamento.h"

#include <QString>

namespace file_ente {

struct EsitoEstensione : EsitoFile {
    bool eseguita = false; // the key is one of the extension's
    bool chiusura = false; // the importer goes on with its closing steps
    bool mostrato = false; // the outcome's message has been shown
};

// Runs the rule of `chiave` (compared exactly). A rule that did not do its work (a refusal, a
// declined question, an error) comes back not ok, and the importer ends without its closing steps.
// Every message of the rule is shown here but the error that stops the run: that one comes back
// unshown, holding the importer's error report ("Travaso Dati").
EsitoEstensione RecuperaDatiDaFileDiOrigineEstensione(const QString &chiave);

} // namespace file_ente
