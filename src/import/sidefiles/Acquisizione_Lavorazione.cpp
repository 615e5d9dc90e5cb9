/*
 * Adds the meters of a spreadsheet to the work order that holds the last reading. The sheet is
 * loaded and its shape checked before the database is touched; the rest runs in one transaction.
 * The last reading gives the work order and the sequence to go on from, the import record of that
 * number gives the file index, and the serials already held filter the rows. New rows are gathered
 * first and inserted together just before the commit, so a refusal on the way adds nothing.
 */
#include "import/sidefiles/Acquisizione_Lavorazione.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QSet>

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nell'acquisizione della lavorazione");
const QString Titolo = QStringLiteral("Errore Acquisizione Lavorazione");

// The one site of the installation these readings belong to.
namespace sito {
constexpr int Appalto = 1;
const QString Localita = QStringLiteral("TOLBRASCA");
const QString Comune = QStringLiteral("TORINO");
const QString Provincia = QStringLiteral("TO");
const QString Periodicita = QStringLiteral("M");
const QString Fornitura = QStringLiteral("I");
} // namespace sito

// Column 0 filled in rows 0 and 1, and no filled cell below an empty one.
bool formaValida(const Griglia &g)
{
    if (Fuzioni::Trim(g.Cella(0, 0)).isEmpty() || Fuzioni::Trim(g.Cella(1, 0)).isEmpty())
        return false;
    // Set at the first empty cell; a filled one after it refuses the sheet. Header, A, B, empty,
    // empty passes, since blank rows at the end do no harm; header, A, empty, B fails.
    bool vuota = false;
    for (int r = 2; r < g.NumeroRighe(); ++r) {
        const bool v = Fuzioni::Trim(g.Cella(r, 0)).isEmpty();
        if (vuota && !v)
            return false;
        vuota = vuota || v;
    }
    return true;
}

} // namespace

EsitoAcquisizione AcquisizioneLavorazione(const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    EsitoAcquisizione esito;
    // Overwrites only the outcome part of the result, so a refusal that comes after the work order
    // was found still carries its `numero` and `id`.
    const auto fallita = [&esito](const EsitoFile &e) {
        static_cast<EsitoFile &>(esito) = e;
        return esito;
    };
    QString testo;
    const auto g = CaricaFoglio(file, testo);
    if (!g)
        return fallita(EsitoFile::Rifiuto("#", Titolo, "[ " + testo + " ]"));
    if (!formaValida(*g))
        return fallita(EsitoFile::Rifiuto(
            "#", "PROBLEMA",
            "Attenzione! Il file non sembra corretto. Assicurarsi che non ci siano righe o celle vuote"));

    // Opened after the sheet has been read, so that the lock taken below is not held while the
    // file loads.
    MySql::Transazione t(1);
    if (!t.Ok())
        return fallita(ErroreDb(Titolo));
    // The last reading in use, locked, so that two workstations never give out the same sequence.
    MySql::Recordset ultima;
    if (!MySql::Esegui(1, ultima,
                       "select progressivo, lavorazione_id, sequenza from letture order by lavorazione_id desc, "
                       "sequenza desc limit 1 for update",
                       {}, Contesto))
        return fallita(ErroreDb(Titolo));
    if (ultima.Eof())
        return fallita(EsitoFile::Rifiuto("#", Titolo, "[ Nessuna lettura presente nel database della sede ]"));
    esito.numero = ultima.TxtNum("progressivo");
    esito.id = ultima.TxtNum("lavorazione_id");
    qint64 sequenza = ultima.TxtNum("sequenza").toLongLong();
    MySql::Recordset file_;
    if (!MySql::Esegui(1, file_,
                       "select caricofile_id from caricofile where caricofile_progressivo = ? order by caricofile_id "
                       "limit 1",
                       {esito.numero.toLongLong()}, Contesto))
        return fallita(ErroreDb(Titolo));
    if (file_.Eof())
        return fallita(
            EsitoFile::Rifiuto("#", Titolo, "[ Nessun file importato per la lavorazione " + esito.numero + " ]"));
    const qint64 indiceFile = file_.TxtNum("caricofile_id").toLongLong();
    LettureLavorazione l;
    // Loaded under the same transaction, after the lock; only the serial is needed, to find
    // duplicates.
    if (!l.Carica(Per::Numero, esito.numero, {"matricola"}, Contesto))
        return fallita(ErroreDb(Titolo));

    QSet<QString> nuove;
    QList<QVariantList> righe;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        passo.Aggiorna(r, g->NumeroRighe() - 1);
        const QString matricola = g->Cella(r, 0);
        if (Fuzioni::Trim(matricola).isEmpty())
            continue;
        ++esito.trovate;
        // A serial counts as a duplicate when the work order holds it or an earlier row of the
        // sheet brought it: with "ab1" in row 1 and "AB1" in row 2, the second is dropped.
        if (!l.PerTesto("matricola", matricola).isEmpty() || nuove.contains(matricola.toUpper())) {
            ++esito.doppioni;
            continue;
        }
        nuove.insert(matricola.toUpper());
        // Advances for accepted rows only, so duplicates leave no gap: after a last sequence of
        // 120, three rows with the middle one a duplicate get 121 and 122.
        ++sequenza;
        // The values stand in the order of the column names given to InserisciRighe below; change
        // both together. The new sequence also serves as `pdr` and `codice_utente`.
        righe << QVariantList{esito.id.toLongLong(),
                              esito.numero.toLongLong(),
                              sequenza,
                              sequenza,
                              sequenza,
                              "NUL",
                              sito::Appalto,
                              indiceFile,
                              g->Cella(r, 3),
                              g->Cella(r, 1),
                              matricola,
                              g->Cella(r, 2),
                              sito::Localita,
                              sito::Comune,
                              sito::Provincia,
                              sito::Periodicita,
                              sito::Fornitura};
    }
    if (!InserisciRighe(1, "letture",
                        {"lavorazione_id", "progressivo", "sequenza", "pdr", "codice_utente", "stato", "appalto_id",
                         "indice_file", "utente", "indirizzo", "matricola", "extra", "localita", "comune", "provincia",
                         "periodicita", "fornitura"},
                        righe, Contesto) ||
        !t.Commit())
        return fallita(ErroreDb(Titolo));
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.modificate = esito.conteggio = int(righe.size());
    // Counts the blank rows at the end too, unlike `trovate`, which is always the imported rows
    // plus the duplicates.
    esito.lette = g->NumeroRighe() - 1;
    esito.rapporto << Messaggio{"", "Importazione Letture",
                                "Processo concluso\r\nImportate " + QString::number(esito.conteggio) +
                                    " letture su un totale di " + QString::number(esito.trovate) +
                                    " righe\r\nTrovati " + QString::number(esito.doppioni) + " doppioni"};
    return esito;
}

} // namespace file_ente
