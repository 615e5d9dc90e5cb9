/*
 * Counts the selected readings that carry a given first note code, asks for confirmation and
 * rewrites the code in a single update. Both commands run through the same function; a `Variante`
 * entry supplies the code looked for, the code written and the messages. The count and the update
 * share one where clause and one list of bound values, so the number in the question and the rows
 * written are chosen by the same rule. The client, selection, id and count checks come before the
 * question, and any of them ends the run with false and nothing written.
 */
#include "tools/Segnalazioni_Selezionate.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

namespace funzioni_speciali {

namespace {

// What tells the two commands apart: the code looked for, the code written and their texts.
struct Variante {
    // Name under which the console finds the command; it also heads the log line when the selected
    // ids are refused.
    const char *procedura;
    // `da` is bound in the where clause and `a` in the set clause; neither is joined into the SQL
    // text.
    QString da, a;
    QString nessuna;      // no selected reading qualifies
    QString domanda;      // title of the question
    QString titoloErrore; // the failed update
    QString testoErrore;
    QString registro; // the user log's text, before the work order's number
};

// The entries are function statics, so the returned reference stays valid until the program ends.
// Any value other than `DaMaF` gets the second entry, so a third command needs its own branch
// here.
const Variante &variante(CambioSegnalazione c)
{
    static const Variante mf{"CambioSegnalazioneMF",
                             "M",
                             "F",
                             "Non sono state trovate letture allo stato LET con segnalazione M per Bimla Acque nelle "
                             "righe selezionate!",
                             "Cambio segnalazione massiva da M a F Acque Bimla ",
                             "Funzione speciale: Cambio segn da M a F - Acque Bimla",
                             "Errore imprevisto nel cambio segnalazione massiva da M a F",
                             "Cambio segn da M a F - Acque Bimla per la lav. "};
    static const Variante togli{
        "RimozioneSegnalazioneC",
        "C",
        "",
        "Non sono state trovate letture allo stato LET con segnalazione C per Bimla Acque nelle "
        "righe selezionate!",
        "Rimozione segnalazione C Acque Bimla ",
        "Funzione speciale: Rimozione segnalazione C - Acque Bimla",
        "Errore imprevisto nella rimozione massiva della segnalazione C",
        "Rimozione segnalazione C - Acque Bimla per la lav. "};
    return c == CambioSegnalazione::DaMaF ? mf : togli;
}

// Compared with the client's name in upper case, so this text must itself stay in upper case.
const QString EnteAmmesso = QStringLiteral("BIMLA ACQUE");

// The five conditions of the count and of the update; the ids are whole numbers already.
QString condizioni(const QString &ids)
{
    // The placeholders stand in the order work order, client, code, and the caller's values must
    // follow it. `ids` is joined in as text, which is why it has to come from `ListaIdIntere`. A
    // code stored with blanks around it still matches, because of the trim.
    return " where lavorazione_id=? and codice_ente=? and trim(segn1)=? and id in (" + ids + ") and stato in ('LET')";
}

} // namespace

bool CambiaSegnalazioneSelezionate(CambioSegnalazione cambio, const QStringList &idSelezionati)
{
    const Variante &v = variante(cambio);
    // Blank or non-numeric text becomes 0 here; the client found for it must still pass the name
    // check below.
    const qint64 lavorazione = main_prg::IdLavorazioneCorrente.trimmed().toLongLong();
    const int codiceEnte = IdentificaEnteLavorazione(int(lavorazione));
    if (NomeEnte(codiceEnte).toUpper() != EnteAmmesso) {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Spiacenti, ma l'ente selezionato non hai i permessi per utilizzare questa "
                                  "funzionalità");
        return false;
    }
    if (idSelezionati.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione errata",
                                  "E' necessario selezionare almeno una riga per eseguire la funzione!");
        return false;
    }
    // Grid cells go into the statement only as whole numbers.
    QStringList piene;
    // Cells left blank are dropped first, so cells "12", "" and "15" hand on only "12" and "15". A
    // list that the conversion refuses stops the whole run instead of being used in part.
    for (const QString &id : idSelezionati)
        if (!id.trimmed().isEmpty())
            piene << id;
    QString ids;
    if (piene.isEmpty() || !Fuzioni::ListaIdIntere(piene, ids)) {
        main_prg::ScriviLog(QString(v.procedura) + ": le righe selezionate non hanno un id di lettura valido");
        return false;
    }
    const QVariantList valori{lavorazione, codiceEnte, v.da};
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) as totale from letture" + condizioni(ids), valori,
                       "nel contare le letture da cambiare")) {
        main_prg::MostraMessaggio("#", v.titoloErrore, v.testoErrore);
        return false;
    }
    if (rs.Eof())
        return false;
    const qint64 totale = Fuzioni::TXTNUM(rs.Field("totale")).toLongLong();
    if (totale < 1) {
        main_prg::MostraMessaggio("!", "Selezione errata", v.nessuna);
        return false;
    }
    if (!main_prg::MostraMessaggio("?", v.domanda,
                                   "Attenzione! Lanciando questa procedura verranno modificate " +
                                       QString::number(totale) + " letture\r\nDesideri procedere?"))
        return false;
    // One statement: the readings change all together or not at all.
    const QString aggiornamento = "update letture set segn1=?" + condizioni(ids);
    // The new code goes first because `segn1=?` stands before the where clause. For `DaMaF` the
    // list is F, work order, client, M.
    const QVariantList conNuovo = QVariantList{v.a} + valori;
    // The conditions are tested again by the update, so a reading that stopped qualifying while
    // the question was open is left alone. That is why the closing message takes its number from
    // the update and not from `totale`.
    const bool fatto = MySql::Esegui(1, aggiornamento, conNuovo, "nel cambio segnalazione massivo");
    if (fatto)
        main_prg::MostraMessaggio("", "Letture aggiornate",
                                  "Sono state aggiornate: " + QString::number(MySql::RigheModificate) +
                                      " letture con successo");
    else
        main_prg::MostraMessaggio("#", v.titoloErrore, v.testoErrore);
    if (main_prg::IdUtilizzatore >= 1) {
        QString istruzione;
        // The values are put into the text for the log only; the update itself ran with bound
        // parameters.
        MySql::SostituisciParametri(aggiornamento, conNuovo, istruzione);
        main_prg::ScriviLogUtilizzatore("Funzione Speciale",
                                        v.registro + main_prg::LavorazioneCorrente + " Query: " + istruzione,
                                        main_prg::LavorazioneCorrente);
    }
    return fatto;
}

void RegistraCambiSegnalazione()
{
    // `c` is captured by value because the registered function runs long after this loop has
    // ended.
    for (const CambioSegnalazione c : {CambioSegnalazione::DaMaF, CambioSegnalazione::TogliC})
        RegistraProcedura(variante(c).procedura, [c](const QVariantList &) {
            // The selection is read when the command is launched, not when it is registered. With
            // no grid hook set the list is empty, and the command stops at the latest at the
            // message asking for a row.
            return CambiaSegnalazioneSelezionate(c, Fuzioni::IdLettureSelezionate ? Fuzioni::IdLettureSelezionate()
                                                                                  : QStringList());
        });
}

} // namespace funzioni_speciali
