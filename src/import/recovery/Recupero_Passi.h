#pragma once
// Steps that several recovery keys share, over the side-file loader: the contract's client, the file
// dialog of a key and its checks, the work order's readings changed inside one transaction, the
// clean-up of notice contacts, the fields of a ";" line.

#include "import/recovery/Recupero.h"
#include "import/sidefiles/Letture_Lavorazione.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero {

// The client name of a contract of the in-memory contract table, as stored; empty for none.
QString NomeEnteAppalto(const QString &appalto);

// The file a key reads: the title and the bare pattern ("*.csv") of its dialog, which starts in the
// import folder, and for a workbook the text that refuses a name not ending in "xls" or a missing file
// (empty: not checked).
struct FileChiave {
    QString titolo, modello, erratoXls;
};
// Chooses the file (a cancelled dialog refuses with "File non selezionato") and checks it, then runs
// `leggi` on it under the hourglass; `scelto` gets the path.
EsitoChiave ConFile(const Contesto &contesto, const FileChiave &file,
                    const std::function<EsitoChiave(const QString &percorso)> &leggi, QString *scelto = nullptr);

// The closing report of a rule that counts the rows that changed something ("!"): `testo` with the
// count for `%1`, or the texts for none.
void RapportoConteggio(EsitoChiave &e, const QString &titolo, const QString &testo, const QString &titoloNessuno,
                       const QString &testoNessuno);
// Counts a row that changed readings as found and changed; a row that found none counts in neither
// (only the rows the rule's tests leave out count as left out).
void ContaRiga(EsitoChiave &e, int cambiate);

// The readings of a work order, read with `colonne` and locked inside one branch transaction, handed to
// `applica`, which changes them in memory and gives back its outcome; what it changed is written by id
// and committed when it succeeds, and nothing is written when it refuses.
using Applicazione = std::function<EsitoChiave(file_ente::LettureLavorazione &letture)>;
// Called with "scritte" once the changes are written, before they are committed (tests stop the
// program or the server there).
inline std::function<void(const char *)> PassoRecupero;
EsitoChiave SuLetture(file_ente::Per per, const QString &lavorazione, const QStringList &colonne,
                      const QString &contesto, const Applicazione &applica);
// One row of a file applied to the readings in memory, by its index; a refusal stops the file.
using Riga = std::function<EsitoChiave(file_ente::LettureLavorazione &letture, int indice, EsitoChiave &esito)>;
// The rows `da` to `a - 1` of a file applied in turn, with a progress step each, inside SuLetture;
// `fine` then writes what the rows gathered, in the same transaction.
using Conclusione = std::function<EsitoChiave(file_ente::LettureLavorazione &letture, EsitoChiave &esito)>;
EsitoChiave PerRighe(file_ente::Per per, const QString &lavorazione, const QStringList &colonne,
                     const QString &contesto, int da, int a, Fuzioni::Avanzamento *avanzamento, const Riga &riga,
                     const Conclusione &fine = {});
// The lines of a text file from `daRiga` (0 the first), each handed to `linea` with its number (from
// 1), inside SuLetture.
using Linea = std::function<EsitoChiave(file_ente::LettureLavorazione &letture, int numero, const QString &testo,
                                        EsitoChiave &esito)>;
EsitoChiave PerLinee(file_ente::Per per, const QString &lavorazione, const QString &file, int daRiga,
                     const QStringList &colonne, const QString &contesto, Fuzioni::Avanzamento *avanzamento,
                     const Linea &linea);
// Whether reading `i` is in one of `stati`.
bool InStato(const file_ente::LettureLavorazione &letture, int i, const QStringList &stati);
// The states of readings still to be read.
inline const QStringList DaLeggere = {"NUL", "RIS", "ASS", "CAR"};

// A notice contact as the notice files give it: blanks and "+39" removed (lower-cased with
// `minuscolo`); a contact without "@" is a phone number, cleaned and given the prefix "0039".
QString PuliziaContatto(const QString &contatto, bool minuscolo);

// The fields of a ";" line; none for an empty line, which the keys that read fields by position
// refuse as too short.
QStringList Campi(const QString &riga);
// A line with fewer fields than `servono`, or whose code to match is no number: the importer's error.
EsitoChiave CampiInsufficienti(int riga, int campi, int servono);
EsitoChiave NonNumerico(int riga, const QString &cosa, const QString &valore);

} // namespace recupero
