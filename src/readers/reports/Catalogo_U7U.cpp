/*
 * Loads one client's note catalogue into the shared CatalogoU7U and draws the reply-card codes
 * from it. GET_ESITI_CARTOLINA_U7U finds the client through the current contract, has the
 * catalogue loaded, then filters its entries by the card flag. Entries and key are replaced
 * together, after the last row has been read.
 */
#include "readers/reports/Catalogo_U7U.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace letturisti {

namespace {

const QString Contesto = QStringLiteral("nel caricare le segnalazioni sull'edita lettura");

} // namespace

// Every way out calls CursoreAttesa(true) to match the call at the start; a new return must do the
// same.
void CARICA_SEGNALAZIONI_U7U(qint64 ente, const QString &sede)
{
    Fuzioni::CursoreAttesa(false);
    const QString sql = "select * from segnalazioni where ente_id=? and sede_id=? order by ordine, id";
    const QVariantList valori{ente, main_prg::Sede_id.trimmed().toLongLong()};
    MySql::Recordset rs;
    // The integer test comes first: a branch that is not a number would have become 0 in `valori`,
    // and the statement is then not run.
    if (!Fuzioni::IsIntero(main_prg::Sede_id) || !MySql::Esegui(0, rs, sql, valori, Contesto)) {
        Fuzioni::CursoreAttesa(true);
        return;
    }
    if (rs.Eof()) {
        main_prg::ScriviLog("!!! Non si sono trovate segnalazioni per l'ente=" + QString::number(ente) +
                            ", la sede=" + sede);
        QString eseguita;
        MySql::SostituisciParametri(sql, valori, eseguita);
        main_prg::ScriviLog("Query che ha restituito un isieme vuoto: " + eseguita);
        Fuzioni::CursoreAttesa(true);
        return;
    }
    // Read whole before it replaces the table: a failed load leaves the previous catalogue.
    QList<Fuzioni::RecordSegnalazione> voci;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString errore;
        Fuzioni::RecordSegnalazione v;
        // Tested before the append, so 1500 entries pass and the next row ends the load.
        if (voci.size() >= MassimoVociCatalogo)
            errore = "più di " + QString::number(MassimoVociCatalogo) + " segnalazioni";
        else if (Fuzioni::LeggiSegnalazione(rs, v, errore))
            v.flag_cartolina = Fuzioni::ValoreNumerico(rs.TxtNum("flag_cartolina")) > 0;
        if (!errore.isEmpty()) {
            MySql::ScriviErrore(Contesto, errore);
            Fuzioni::CursoreAttesa(true);
            return;
        }
        voci << v;
    }
    CatalogoU7U.voci = voci;
    CatalogoU7U.chiave = QString::number(ente) + "-" + sede;
    Fuzioni::CursoreAttesa(true);
}

QString GET_ESITI_CARTOLINA_U7U()
{
    if (main_prg::AppaltoCorrente.trimmed().isEmpty() || !Fuzioni::IsNumeric(main_prg::LavorazioneCorrente))
        return {};
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (!appalto)
        return {};
    CARICA_SEGNALAZIONI_U7U(appalto->ente_id, main_prg::Sede_id);
    QStringList codici;
    // Flagged codes 2 and 7 give '2','7'. With none the text is empty, which MySQL does not accept
    // inside "in ()".
    for (const Fuzioni::RecordSegnalazione &v : CatalogoU7U.voci)
        if (v.flag_cartolina)
            codici << Fuzioni::TraApici(v.codice);
    return codici.join(',');
}

} // namespace letturisti
