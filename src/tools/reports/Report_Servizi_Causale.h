#pragma once
// DULM's report of the services whose visit ended with one cause: the shipped readings of a work
// order with that cause as first or second note, each with the web addresses of its first three
// photos as the client's back end names them, saved as a workbook at a path the user confirms.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Fuzioni {
class Avanzamento;
}

namespace servizi_causale {

inline const QStringList Intestazioni = {"CODICE SERVIZIO",
                                         "MATRICOLA",
                                         "MATRICOLA CONT. PADRE",
                                         "ACCESSIBILITA'",
                                         "NUOVA ACCESSIBILITA'",
                                         "STATO CONTATORE",
                                         "CONTATTO_PREAVVISO",
                                         "COMUNE",
                                         "LOCALITA",
                                         "INDIRIZZO",
                                         "CIVICO",
                                         "BARRATO",
                                         "UBICAZIONE",
                                         "NOTE",
                                         "FOTO1",
                                         "FOTO2",
                                         "FOTO3"};
// Columns up to this one hold codes and texts; the photo columns follow.
constexpr int UltimaColonnaTesto = 13;

// The decodings of the accessibility and meter-state codes, exact (case included); empty otherwise.
QString Accessibilita(const QString &codice);
QString StatoContatore(const QString &codice);

// The base folder of the client's back end that names the photos (PARAMETRI/DULM_dir_foto), with
// its final "/".
QString BasePagine();
// The page that names photo `idFoto` of a reading; every value encoded.
QString IndirizzoNomeFoto(const QString &base, const QString &progressivo, const QString &sequenza, int idFoto,
                          const QString &azienda, const QString &sede);
// A photo's cell from the page's answer: the base followed by the answer as received, when the answer
// names a ".jpg" and is not blank; empty otherwise.
QString CellaFoto(const QString &base, const QString &risposta);
// The proposed file name: "/" as "-", blanks as "_", then made one safe file name.
QString NomeFileProposto(const QString &descrizione);

struct Tabella : esiti::Esito {
    QList<QStringList> righe; // the header row first
    int fotoNonLette = 0;     // pages that did not answer (their cells stay empty)
};
// The report's rows for the work order's shipped readings of cause `codice`.
Tabella CreaTabella(const QString &idLavorazione, const QString &codice, const QString &base, const QString &azienda,
                    const QString &sede, Fuzioni::Avanzamento *avanzamento = nullptr);
// The workbook: the header on yellow, every cell in Arial, columns as wide as their contents.
bool SalvaTabella(const QList<QStringList> &righe, const QString &percorso, QString *errore);

// The procedure of the console: true once the file is saved; false on any error or a cancelled save.
bool CreaReportServiziPerCausale(const QString &codice, const QString &descrizione);
void Registra();

} // namespace servizi_causale
