#pragma once
// The keys of the recovery-key importer as one table: per key the clients it serves, the tests made
// before its rule (the client gate), the kind of file it reads, its rule and whether the importer's
// closing steps follow. A key is compared letter for letter, case included.

#include "import/recovery/Recupero.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace recupero {

// The tests a key makes before its rule, in this order; an empty field is no test.
struct Cancello {
    // A question asked first ("?"); any answer but Si ends the key without a message.
    QString domandaTitolo, domandaTesto;
    // The work order must be open (number numeric and not "0"), else "!" "Lavorazione non
    // selezionata" with this text.
    QString lavorazione;
    // The contract entered in the main window must be this one, else "!" `appaltoTitolo` `appaltoTesto`.
    int appalto = 0;
    QString appaltoTitolo, appaltoTesto;
    // The client name of that contract must be exactly this one, else "!" "Lavorazione non
    // corretta" `enteAppaltoTesto`.
    QString enteAppalto, enteAppaltoTesto;
    // The upper-cased client name of the work order's first reading must be one of these, else
    // "!" "Ente non abilitato" "Spiacente! la lavorazione " + number + `rifiuto`.
    QStringList enti;
    QString rifiuto;
};

enum class TipoFile {
    Nessuno,    // the rule reads no file
    Foglio,     // an Excel 97-2003 workbook
    Fogli,      // one or more workbooks
    Testo,      // ";" text
    Fisso,      // fixed-width text
    Istruzioni, // a text of ready-made statements
    Zip,        // zip archives of ";" text
    Procedura,  // the procedure named by the row reads what it needs
};

// After the rule: the importer ends, or goes on with its closing steps (log line and re-run question).
enum class Fine { Termina, Chiusura };

using Regola = std::function<EsitoChiave(const Contesto &, Contatori &)>;

struct Chiave {
    QString chiave;
    QString enti; // the clients the key serves, as the operator knows them
    Cancello cancello;
    TipoFile file = TipoFile::Nessuno;
    Fine fine = Fine::Termina;
    Regola regola;
    // A rule that lives in another part of the program, registered there by this name with
    // funzioni_speciali::RegistraProcedura; the row passes `argomentoChiave` as its argument when set.
    // Until it is registered the key answers "non disponibile".
    QString procedura;
    bool argomentoChiave = false;
};

const QList<Chiave> &Chiavi();
// The row of a key, compared exactly; nullptr for any other text.
const Chiave *TrovaChiave(const QString &chiave);

// The procedure names of the rows whose rule lives elsewhere.
inline const QString ProceduraEstensione = QStringLiteral("RecuperaDatiDaFileDiOrigineEstensione");
inline const QString ProceduraStatiQox = QStringLiteral("QOX_RECUPERA_STATI");

} // namespace recupero
