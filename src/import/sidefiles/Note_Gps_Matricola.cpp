/*
 * Sheet rows are checked and applied to memory in one pass, and Scrivi runs after the last row. A
 * refusal in mid-loop, for a bad cell or an ambiguous serial, therefore drops the changes of the
 * rows before it as well: they were still in memory and the transaction is not committed. PerTesto
 * finds the candidates by serial and daLeggere narrows them to the readings still open.
 */
#include "import/sidefiles/Note_Gps_Matricola.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

namespace file_ente {

namespace {

const QString Titolo = QStringLiteral("Errore Cambio Date Excel");
const QString Contesto = QStringLiteral("nell'aggiornamento di note e gps da excel");

// An empty state, which is also what Testo gives for NULL, counts as still to read; " let " does
// not, as blanks and case are levelled first.
bool daLeggere(const QString &stato)
{
    static const QStringList letti = {"LET", "SPE", "SEL"};
    return !letti.contains(stato.trimmed().toUpper());
}

EsitoFile datiErrati(const QString &colonna, int riga)
{
    return EsitoFile::Rifiuto("#", "Dati Errati",
                              "ATTENZIONE! La colonna " + colonna + " alla riga " + QString::number(riga) +
                                  " è inconsistente. Processo interrotto");
}

} // namespace

EsitoFile NoteEGpsDaMatricola(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto g = CaricaFoglio(file, errore);
    if (!g)
        return EsitoFile::Rifiuto("#", Titolo, "[ " + errore + " ]");
    const QStringList nomi = {"LOCALITA", "MATRICOLA", "NOTA", "LATITUDINE", "LONGITUDINE"};
    int col[5];
    // The index in nomi fixes the meaning of col: col[1] is the serial, col[3] and col[4] the
    // position. LOCALITA must be present, though no row reads col[0].
    for (int k = 0; k < 5; ++k) {
        col[k] = ColonnaPerNome(g->Intestazione(), nomi[k]);
        if (col[k] < 0)
            return EsitoFile::Rifiuto("#", "Colonna Mancante",
                                      "ATTENZIONE! Nel file excel manca la colonna denominata: " + nomi[k].toLower());
    }
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() || !l.Carica(Per::Id, lav.id, {"matricola", "stato", "note", "latitudine", "longitudine"}, Contesto))
        return ErroreDb(Titolo);
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        passo.Aggiorna(r, g->NumeroRighe() - 1);
        ++esito.lette;
        const QString matricola = g->Cella(r, col[1]);
        const QString nota = QString(g->Cella(r, col[2])).replace('\'', '^');
        // "45.07" becomes "45,07" before the number test, and the comma form is what gets stored.
        const QString lat = QString(g->Cella(r, col[3])).replace('.', ',');
        const QString lon = QString(g->Cella(r, col[4])).replace('.', ',');
        if (Fuzioni::Trim(matricola).isEmpty())
            return datiErrati("matricola", r);
        if (!Fuzioni::Trim(lat).isEmpty() && !Fuzioni::IsNumeric(lat))
            return datiErrati("latitudine", r);
        if (!Fuzioni::Trim(lon).isEmpty() && !Fuzioni::IsNumeric(lon))
            return datiErrati("longitudine", r);
        const bool conNota = !Fuzioni::Trim(nota).isEmpty();
        // The position is written as a pair or not at all, so one numeric coordinate does not
        // suffice. A row may still bring just a note.
        const bool conGps = Fuzioni::IsNumeric(lat) && Fuzioni::IsNumeric(lon);
        if (!conNota && !conGps) {
            ++esito.scartate;
            continue;
        }
        QList<int> letture;
        // Readings already done do not make a serial ambiguous: one in LET and one in RIS leave a
        // single candidate, while two in RIS stop the file.
        for (int i : l.PerTesto("matricola", matricola))
            if (daLeggere(l.Testo(i, "stato")))
                letture << i;
        if (letture.size() > 1)
            return EsitoFile::Rifiuto("#", "PROBLEMA",
                                      "Sembra che alla MATRICOLA=" + matricola + " corrispondano " +
                                          QString::number(letture.size()) +
                                          " letture. Questo potrebbe essere pericoloso quindi il processo verrà "
                                          "terminato");
        // An unknown serial, or one whose readings are all done, stays in lette but enters neither
        // scartate nor abbinate.
        if (letture.isEmpty())
            continue;
        if (conNota)
            l.Imposta(letture[0], "note", nota);
        if (conGps) {
            l.Imposta(letture[0], "latitudine", lat);
            l.Imposta(letture[0], "longitudine", lon);
        }
        ++esito.abbinate;
        ++esito.modificate;
        ++esito.conteggio;
    }
    if (!l.Scrivi(Contesto) || !t.Commit())
        return ErroreDb(Titolo);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.rapporto << Messaggio{"", "Processo concluso",
                                "Aggiornate " + QString::number(esito.conteggio) +
                                    " righe sulla lavorazione con progressivo = " + lav.numero};
    return esito;
}

} // namespace file_ente
