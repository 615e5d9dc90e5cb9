#pragma once
// Steps that several recovery keys share: the client of the work order, the file dialog and its
// checks, reading a text file, the codes matched as numbers.

#include "import/recovery/Recupero.h"

#include "import/sidefiles/Letture_Lavorazione.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero {

// The client of a work order from the `codice_ente` of its first reading, through the in-memory
// client table, its name upper-cased. `errore` is set when the work order has no readings, the query
// fails or the code lies outside the table.
struct EnteLetture {
    int codice = 0;
    QString nome;
    QString errore;
};
EnteLetture EnteDellaLavorazione(const QString &lavorazioneId);
// The client name of a contract of the in-memory contract table, as stored; empty for none.
QString NomeEnteAppalto(const QString &appalto);

// The console's progress bars while it is open; nullptr otherwise.
Fuzioni::Avanzamento *AvanzamentoConsole();

// The file dialog of a key: `modello` is the bare pattern ("*.csv"), matched in either case; the
// dialog starts in the import folder (home when that is not a folder). Empty when cancelled.
QString ScegliFile(const Contesto &contesto, const QString &titolo, const QString &modello);
// A name empty once trimmed: "!" "File non selezionato" "Azione annullata".
bool NomeVuoto(const QString &nome);
EsitoChiave FileNonSelezionato();
// The name's last three characters, lower-cased, are `estensione` and the file exists.
bool FileDelTipo(const QString &nome, const QString &estensione);

// The lines of a client text file (Windows-1252, or UTF-8 when it is valid UTF-8), without their
// ends; nothing, with `errore`, when it cannot be read.
std::optional<QStringList> LeggiRighe(const QString &percorso, QString &errore);

// A code given for a numeric column (customer code, PDR): numeric once trimmed and a whole number
// above 0, leading zeros aside. Nothing otherwise, so that an empty or zero code matches nothing.
std::optional<quint64> Codice(const QString &testo);

// Inserts rows a few hundred a statement; false, with the error logged under `contesto`, on a failure.
bool InserisciRighe(int target, const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                    const QString &contesto);

// The readings of a work order, read with `colonne` and locked inside one branch transaction, handed to
// `applica`, which changes them in memory and gives back its outcome; what it changed is written by id
// and committed when it succeeds, and nothing is written when it refuses.
using Applicazione = std::function<EsitoChiave(file_ente::LettureLavorazione &letture)>;
EsitoChiave SuLetture(file_ente::Per per, const QString &lavorazione, const QStringList &colonne,
                      const QString &contesto, const Applicazione &applica);
// Whether reading `i` is in one of `stati`.
bool InStato(const file_ente::LettureLavorazione &letture, int i, const QStringList &stati);
// The states of readings still to be read.
inline const QStringList DaLeggere = {"NUL", "RIS", "ASS", "CAR"};

// A notice contact as the notice files give it: blanks and "+39" removed (lower-cased with
// `minuscolo`); a contact without "@" is a phone number, cleaned and given the prefix "0039".
QString PuliziaContatto(const QString &contatto, bool minuscolo);

// The fields of a ";" line; none for an empty line.
QStringList Campi(const QString &riga);
// A line with fewer fields than `servono`: the importer's error for it.
EsitoChiave CampiInsufficienti(int riga, int campi, int servono);

// The user-action log of a key, when a user is logged in.
void LogUtente(const QString &testo, const QString &lavorazione);

} // namespace recupero
