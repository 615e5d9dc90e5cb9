#pragma once
// The portal's PHP folder protected: every source that needs it rewritten with its parameters
// wrapped in CLEAN_VAR, its former content kept as "_" + its name. Nothing is written unless the
// folder defines CLEAN_VAR and every backup name is free, and the sources change all or none; a
// report lists what was done and what needs a look by hand.

#include <QString>
#include <QStringList>

namespace servizio {

struct EsitoProteggiSiti {
    bool eseguito = false; // reached "Fine"
    QStringList modificati;
    int avvolte = 0, daRivedere = 0;
    QString resoconto; // the report file
};

// The portal's folder (setting SERVIZIO/CartellaSitiPhp).
QString CartellaSitiPhp();

// The command: the sources of `cartella` (not its sub-folders) whose names match *.php and do not
// begin with "_"; the report goes into `cartellaResoconto`. Asks before it writes.
EsitoProteggiSiti ProteggiSiti(const QString &cartella, const QString &cartellaResoconto);

} // namespace servizio
