/*
 * TelefoniDaTabella rebuilds detail rows from a join in the database; TelefoniInNote works from a
 * sheet through LettureLavorazione and appends to the notes. The first depends on its order: it
 * deletes the rows bearing its own mark, then lists the readings that still have a detail row,
 * then groups the phone numbers by reading and inserts them. The second leaves detail rows alone.
 * Each runs in a single transaction, so a failure leaves the earlier rows and notes in place.
 */
#include "import/sidefiles/Numeri_Telefono.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QSet>
#include <algorithm>

namespace file_ente {

namespace {

const QString TitoloTabella = QStringLiteral("Errore Carica numeri telefonici");
const QString TitoloNote = QStringLiteral("Errore Aggiornamento numeri di telefono su campo note contatore da Excel");
const QString Contesto = QStringLiteral("nel caricamento dei numeri di telefono");
constexpr int Colonne = 10;

// One detail row in the making: numeri grows without limit here and is cut to Colonne entries when
// the row is built.
struct Telefoni {
    qint64 id = 0, lavorazione = 0;
    QStringList numeri;
};

} // namespace

EsitoTelefoni TelefoniDaTabella(const Lavorazione &lav)
{
    EsitoTelefoni esito;
    // The cast assigns just the EsitoFile part, so altri and esclusi keep the values they had at
    // the failure.
    const auto errore = [&esito] {
        static_cast<EsitoFile &>(esito) = ErroreDb(TitoloTabella);
        return esito;
    };
    MySql::Transazione t(1);
    // Deleting its own rows first lets the tool run again without doubling them, and makes the
    // next query see just the rows of others.
    if (!t.Ok() || !MySql::Esegui(1, "delete from letture_dettaglio where lavorazione_id = ? and codice_ente = ?",
                                  {lav.id.toLongLong(), EnteDettaglioTelefoni}, Contesto))
        return errore();
    MySql::Recordset altri;
    if (!MySql::Esegui(1, altri,
                       "select d.id_lettura from letture_dettaglio d join letture l on l.id = d.id_lettura "
                       "where l.progressivo = ?",
                       {lav.numero.toLongLong()}, Contesto))
        return errore();
    QSet<qint64> occupate;
    for (; !altri.Eof(); altri.MoveNext())
        occupate.insert(altri.Field("id_lettura").toLongLong());
    MySql::Recordset rs;
    // The join gives one row per number, ordered by number within a reading, and leaves out
    // readings whose PDR is NULL, 0 or less.
    if (!MySql::Esegui(1, rs,
                       "select l.id, l.lavorazione_id, t.telefono from letture l join contatti_telefonici t on "
                       "t.pdr = l.pdr where l.progressivo = ? and l.pdr > 0 order by l.pdr, l.id, t.telefono",
                       {lav.numero.toLongLong()}, Contesto))
        return errore();
    QList<Telefoni> letture;
    QHash<qint64, int> posto;
    QSet<qint64> saltate;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.Field("id").toLongLong();
        // saltate is a set because a taken reading comes up once per number: with three numbers it
        // still adds 1 to altri.
        if (occupate.contains(id)) {
            saltate.insert(id);
            continue;
        }
        // posto maps a reading's id to its place in letture, which keeps the order of the query.
        if (!posto.contains(id)) {
            posto.insert(id, int(letture.size()));
            letture << Telefoni{id, rs.Field("lavorazione_id").toLongLong(), {}};
        }
        letture[posto.value(id)].numeri << rs.Txt("telefono");
    }
    esito.altri = int(saltate.size());
    QList<QVariantList> righe;
    QStringList colonne = {"lavorazione_id", "progressivo", "id_lettura", "codice_ente"};
    for (int c = 1; c <= Colonne; ++c)
        colonne << "col" + QString::number(c);
    for (const Telefoni &x : letture) {
        QVariantList r{x.lavorazione, lav.numero.toLongLong(), x.id, EnteDettaglioTelefoni};
        // value(c) yields an empty string past the end, so a row has 4 + 10 values whatever the
        // count. Twelve numbers add 2 to esclusi; three would give -7, which max turns to 0.
        for (int c = 0; c < Colonne; ++c)
            r << x.numeri.value(c);
        righe << r;
        esito.lette += int(x.numeri.size());
        esito.esclusi += std::max(0, int(x.numeri.size()) - Colonne);
    }
    if (!InserisciRighe(1, "letture_dettaglio", colonne, righe, Contesto) || !t.Commit())
        return errore();
    esito.modificate = esito.conteggio = int(righe.size());
    esito.rapporto << Messaggio{"", "Zux 4", "Dati caricati"};
    if (esito.altri > 0)
        esito.rapporto << Messaggio{"!", "Carica numeri telefonici",
                                    "Attenzione! " + QString::number(esito.altri) +
                                        " letture hanno già dati di dettaglio scritti da un'altra funzione: i loro "
                                        "numeri di telefono non sono stati caricati"};
    if (esito.esclusi > 0)
        esito.rapporto << Messaggio{"!", "Carica numeri telefonici",
                                    "Attenzione! " + QString::number(esito.esclusi) +
                                        " numeri di telefono non sono stati caricati: una lettura ne tiene al "
                                        "massimo " +
                                        QString::number(Colonne)};
    return esito;
}

EsitoFile TelefoniInNote(const Lavorazione &lav, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    QString testo;
    const auto g = CaricaFoglio(file, testo);
    if (!g)
        return EsitoFile::Rifiuto("#", TitoloNote, "[ " + testo + " ]");
    if (!IntestazioneFissa(g->Intestazione(), 0, "CODICE_UTENTE", false) ||
        !IntestazioneFissa(g->Intestazione(), 1, "TELEFONO", false))
        return EsitoFile::Rifiuto("!", "Processo interrotto",
                                  "Non hai selezionato il file contenente i codici utente ed i numeri di telefono!");
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() || !l.Carica(Per::Id, lav.id, {"codice_utente", "note"}, Contesto))
        return ErroreDb(TitoloNote);
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 1; r < g->NumeroRighe(); ++r) {
        passo.Aggiorna(r, g->NumeroRighe() - 1);
        ++esito.lette;
        const QString numero = g->Cella(r, 1);
        const auto codice = CodiceNumerico(g->Cella(r, 0));
        if (!codice || Fuzioni::Trim(numero).isEmpty()) {
            ++esito.scartate;
            continue;
        }
        const QList<int> letture = l.PerNumero("codice_utente", *codice);
        // The note is read back from memory, so two rows for one customer both stay: "x" becomes
        // "x[TELEFONO: 1][TELEFONO: 2]". A NULL note starts as empty text.
        for (int i : letture)
            l.Imposta(i, "note", l.Testo(i, "note") + "[TELEFONO: " + numero + "]");
        esito.Abbina(int(letture.size()));
    }
    if (!l.Scrivi(Contesto) || !t.Commit())
        return ErroreDb(TitoloNote);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.conteggio = esito.modificate;
    LogUtente("Carica numeri di telefono in campo note contatore per la lav. " + lav.numero, lav.numero);
    esito.rapporto << Messaggio{"", "Processo concluso", "Fatto"};
    return esito;
}

} // namespace file_ente
