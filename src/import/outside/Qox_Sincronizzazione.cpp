/*
 * Works the given files one after another through one shared Corsa, which carries the current
 * file, its count and its lists. A file's name, work order, sheet and headers are checked in that
 * order; the first check that fails writes one line and leaves the file, so no row is worked
 * before all four hold. A lookup that cannot run is different: it throws, and the run ends with ok
 * false and the report gathered so far.
 */
#include "import/outside/Qox_Sincronizzazione.h"

#include "import/outside/Qox_Corsa.h"
#include "import/outside/Qox_Righe.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QDir>

namespace qox {

namespace {

const QString FineRapporto = QStringLiteral(" Procedura conclusa. ");

// The work order of the file: client QOX's with that number; 0 when there is none.
qint64 lavorazioneQox(const QString &numero)
{
    MySql::Recordset rs;
    // A query that cannot run throws instead of answering 0, because the caller reports 0 as a
    // work order that was not found.
    if (!MySql::Esegui(0, rs, "select lavorazione_id from lavorazione where lavorazione_progressivo = ? and ente = ?",
                       {numero.toLongLong(), EnteQox}, "nella ricerca della lavorazione QOX"))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    return rs.Eof() ? 0 : rs.TxtNum("lavorazione_id").toLongLong();
}

void elaboraFile(Corsa &c, const QString &percorso, Fuzioni::Avanzamento *avanzamento)
{
    const NomeFile nome = LeggiNomeFile(c.file);
    if (!nome.errore.isEmpty())
        return c.Riferisci(nome.errore);
    if (lavorazioneQox(nome.numero) == 0)
        return c.Riferisci("  -  lavorazione non trovata e non QOX");
    c.progressivo = nome.numero.toLongLong();
    c.comune = nome.comune;
    QString errore;
    const auto foglio = file_ente::CaricaFoglio(percorso, errore);
    if (!foglio)
        return c.Riferisci("  -  file non leggibile come Excel: " + errore);
    if (!IntestazioneConforme(foglio->Intestazione()))
        return c.Riferisci("  -  NON conforme al tracciato QOX");
    // The same Corsa serves the whole list, so the count restarts here; otherwise the closing line
    // would include the updates of earlier files.
    c.aggiornate = 0;
    const int righe = foglio->NumeroRighe();
    Fuzioni::AvanzamentoCadenzato passi(avanzamento);
    // Row 0 is the header: a sheet of 11 rows gives 10 requests, with progress running from 1 to
    // 10.
    for (int i = 1; i < righe; ++i) {
        passi.Aggiorna(i, righe - 1);
        const QStringList &celle = foglio->righe[i];
        // Rows above the one holding this value have already been worked; the return skips the
        // remaining rows and the closing count.
        if (Fuzioni::Trim(celle.value(27)) == "GE0ERL" || Fuzioni::Trim(celle.value(0)) == "GE0ERL")
            return c.Riferisci(
                "  -  NON conforme al tracciato QOX valori inaspettati: GE0ERL - rifare il file con formato testo");
        ElaboraRiga(c, RigaDaCelle(celle));
    }
    c.Riferisci("  -  Aggiornati " + QString::number(c.aggiornate) + " su " + QString::number(std::max(righe - 1, 0)) +
                " record.");
}

} // namespace

QStringList FileDiStato(const QString &cartella, const QString &modello)
{
    return QDir(cartella).entryList({modello}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

EsitoSincronizzazione SincronizzaStati(const QString &cartella, const QStringList &file,
                                       Fuzioni::Avanzamento *avanzamento, const std::function<QDateTime()> &ora)
{
    Corsa c;
    if (ora)
        c.ora = ora;
    EsitoSincronizzazione e;
    const interruzioni::Fine fine = interruzioni::Esegui([&] {
        for (const QString &nome : file) {
            c.file = nome;
            elaboraFile(c, QDir(cartella).filePath(nome), avanzamento);
            // Each file's lists follow its own lines only.
            c.rapporto += c.anomalie + c.mancanti;
            // These lists have just been added to the report; left filled, they would appear again
            // under the next file.
            c.anomalie.clear();
            c.mancanti.clear();
            c.problemi.clear();
        }
    });
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    if (fine.guasto) {
        e.ok = false;
        e.errore = fine.descrizione;
    }
    e.rapporto = c.rapporto + "\r\n\r\n" + c.ora().toString("dd/MM/yyyy HH:mm:ss") + FineRapporto;
    return e;
}

} // namespace qox
