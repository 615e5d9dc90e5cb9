/*
 * Runs the steps that follow the import of a work order, in a fixed order and chosen by client and
 * installation. PassiDopoImportazione returns false when a step must end the run, after that step
 * has shown its message. Milder failures go through nonRiuscito, which reports the step's name to
 * the caller's callback, and the run goes on. The details are written after the client's actions,
 * because an action may delete readings.
 */
#include "import/after/Passi_Dopo_Importazione.h"

#include "import/after/Dettaglio_Letture.h"
#include "import/after/Pagine_Server.h"
#include "import/after/Split_Morosita.h"
#include "import/run/Importa_Lavorazione.h"
#include "import/run/Importazione_Impostazioni.h"
#include "platform/Http.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Carichi_Numeri.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace importazione {

namespace {

// A step after which the import goes on, but does not end as done: the closing message names it.
void nonRiuscito(const ContestoPassi &c, const QString &passo)
{
    // The callback is optional; without it the step's name is dropped.
    if (c.nonRiuscito)
        c.nonRiuscito(passo);
}

void pdpNorb(const ContestoPassi &c)
{
    // The first three characters decide: a PDP 9001234 is deleted, 8900123 stays.
    if (MySql::EseguiQuery(1, "delete from letture where progressivo=" + QString::number(c.numero) +
                                  " and left(matricola_contatore_padre,3) in ('900',901)"))
        return;
    main_prg::MostraMessaggio("#", "Errore",
                              "Attenzione! Errore nel rimuovere i PDP che iniziano per 900 e 901 (produttivi "
                              "di NORB) che non vanno letti. E' possibile continuare, ma si invita a "
                              "contattare subito l'assistenza");
    nonRiuscito(c, "la rimozione dei PDP che iniziano per 900 e 901, che restano nella lavorazione");
}

// False when the run ends: meters missing from the registry.
bool rottaWalkby(const ContestoPassi &c)
{
    // Names the step for both failures that let the import go on.
    const QString passo = "la creazione della rotta nel portale SENSUS";
    MySql::Recordset mancanti;
    // The left join finds two cases at once: a meter with no registry row, and one whose row has
    // no radio number.
    if (!MySql::ApriRecordset(1, mancanti,
                              "SELECT l.matricola FROM letture l  LEFT JOIN anagrafica_contatori a ON "
                              "l.matricola = a.matricola and " +
                                  Fuzioni::ChiaveValida("l.matricola") + " where l.Progressivo = " +
                                  QString::number(c.numero) + " and a.matricola_radio Is Null")) {
        // Whether meters are missing is not known: no route is asked for.
        main_prg::MostraMessaggio("#", "Errore anagrafica contatori",
                                  "Attenzione! Errore nel controllare l'anagrafica contatori: il portale SENSUS non è "
                                  "stato aggiornato. E' possibile continuare, ma si invita a contattare subito "
                                  "l'assistenza");
        nonRiuscito(c, passo);
        return true;
    }
    // One missing meter is enough: the portal is not called and the whole run stops here.
    if (!mancanti.Eof()) {
        main_prg::MostraMessaggio("!", "Errore anagrafica contatori",
                                  "Mancano dei contatoti in anagrafica. Non è possibile aggiornare il portale SENSUS");
        return false;
    }
    QString risposta, errore;
    const bool letta =
        LeggiPagina(WalkbyHost() + "/zux-walkby/api/createroute/" + QString::number(c.numero), risposta, &errore);
    // Being reached is not enough, the page must also answer OK. Otherwise the log gets its text,
    // or the transport error when there was no answer.
    if (letta && MySql::RispostaOk(risposta)) {
        main_prg::MostraMessaggio("", "SENSUNS", "Dati importati correttamente nel portale sesnsus");
        return true;
    }
    main_prg::ScriviLog(letta ? risposta : errore);
    main_prg::MostraMessaggio("#", "Errore",
                              "Attenzione! errore nell'importare i dati nel portale sensus. contattare "
                              "l'assistenza");
    nonRiuscito(c, passo);
    return true;
}

bool azioni(const ContestoPassi &c, const QString &cliente, qint16 enteId)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "select * from ente where ente_id =?", {enteId})) {
        // A client row that could not be read is no client without actions.
        main_prg::MostraMessaggio("#", "Errore",
                                  "Attenzione! Errore nel leggere le azioni del cliente dopo l'importazione: non sono "
                                  "state eseguite. E' possibile continuare, ma si invita a contattare subito "
                                  "l'assistenza");
        nonRiuscito(c, "le azioni del cliente dopo l'importazione");
        return true;
    }
    // No row for the client means no actions, which is not a failure.
    if (rs.Eof())
        return true;
    // azioni is a comma-separated list run in its written order. Codes are trimmed and put in
    // capitals, so " sensun_crea_rotta" is recognised; an unknown code is skipped.
    for (const QString &voce : rs.Txt("azioni").split(',')) {
        const QString codice = Fuzioni::Trim(voce).toUpper();
        // A code takes effect only together with its client. When rottaWalkby ends the run, the
        // codes after it are not carried out.
        if (codice == "CANCELLA_PDP_900_901_NORB_IN_IMPORT" && cliente == "NORB2017")
            pdpNorb(c);
        else if (codice == "SENSUN_CREA_ROTTA" && cliente == "DULM_WALKBY" && !rottaWalkby(c))
            return false;
    }
    return true;
}

// A load of the whole work order: its readings not yet read go into it.
bool caricoUnico(const ContestoPassi &c, const QString &descrizione, const QString &terminale, const QString &titolo)
{
    const QString errore = "Errore imprevisto durante la creazione del nuovo carico. Contattare l'assistenza";
    // Columns and values are paired by position, so both lists must keep the same order. The
    // result is the number of the new load, with 0 for a failure.
    const qint64 carico = carichi::InserisciCarico(
        {"caricoterminali_descrizione", "caricoterminali_lavorazione_id", "caricoterminali_terminale",
         "caricoterminali_data_in", "caricoterminali_data_out", "caricoterminali_fascia_oraria"},
        {descrizione, c.numero, terminale, c.dataIn, c.dataOut, QString()}, "nel creare il carico della lavorazione");
    if (carico == 0) {
        main_prg::MostraMessaggio("#", titolo, errore);
        return false;
    }
    // Needs the load's number, hence the order of the two writes. Readings in state LET, SEL or
    // SPE keep their load and terminal; the others become ASS. The terminal is stored as a number,
    // so a text that is not one gives 0.
    if (!MySql::EseguiQuery(
            1,
            "update letture set carico=?, terminale=?, stato='ASS' where progressivo=? and not stato in "
            "('LET','SEL','SPE')",
            {carico, terminale.toInt(), c.numero})) {
        main_prg::MostraMessaggio("#", titolo,
                                  "Errore durante la creazione del nuovo carico nella tabella letture. Contattare "
                                  "l'assistenza");
        return false;
    }
    return true;
}

} // namespace

bool PassiDopoImportazione(const ContestoPassi &c)
{
    // appaltoId must be a valid index of the table; the caller has to see to it.
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(c.appaltoId)];
    const QString cliente = a.ente_nome.toUpper();
    // The function is reached through a variable that may be unset, and then the step is skipped.
    // A failure here ends the run.
    if (cliente == "JOV" && AggiornaLavorazioneConIDefalchi) {
        QString errore;
        if (!AggiornaLavorazioneConIDefalchi("IMPORTAZIONE", c.numero, c.appaltoId, c.informazione, errore)) {
            main_prg::MostraMessaggio(
                "#", "Errore",
                "ATTENZIONE! La funzione di riconoscimento dei contatori a defalco si è interrotta "
                "con errore: " +
                    errore +
                    "(0) E' possibile continuare, ma si invita a contattare "
                    "subito l'assistenza");
            return false;
        }
    }
    // Before the details, so that readings deleted by an action get no detail row.
    if (!azioni(c, cliente, a.ente_id))
        return false;
    // A failure is only reported: the readings are usable without their details.
    if (!scrivi_letture_dettaglio(c.numero, c.lavorazioneId.toLongLong(), c.appaltoId, c.barra, c.informazione))
        nonRiuscito(c, "le colonne di dettaglio delle letture");
    // The client test comes first in each pair, so a page is called only for its own client.
    if ((cliente == "JEB" && !scrivi_su_letture_rilevazioni(QString::number(c.numero))) ||
        (cliente == "JEB_2020" && !scrivi_su_letture_rilevazioni_prod(QString::number(c.numero))))
        nonRiuscito(c, "la tabella letture_rilevazioni");
    // Made only when the user's choice asks for a single load and names a terminal, whose text is
    // cut at " - " to keep the leading code.
    if (main_prg::Azienda == "GALZO" && c.unicoCarico && !c.terminale.isEmpty() &&
        !caricoUnico(c, c.nuovaLavorazione, Fuzioni::Trim(Fuzioni::PrimaDi(c.terminale, " - ")),
                     "Errore Nuovo Carico Galzo"))
        return false;
    // The first five letters decide, so all clients whose name starts with VEMBO are covered; the
    // load goes to the fixed terminal 777.
    if (cliente.left(5) == "VEMBO" && ConsegnaDumpa &&
        !caricoUnico(c, "Carico Dumpa", "777", "Errore Nuovo Carico Dumpa"))
        return false;
    EsitoSplit split;
    // Comes last and does not stop the run; the details in split are not used afterwards.
    if (main_prg::Azienda == "VUX_GOOGLE" && cliente == "JUX_MOROSITA" && !split_jux_morosita(c.numero, split))
        nonRiuscito(c, "lo split delle morosità");
    // True means that the run may go on, even if some steps were reported through nonRiuscito.
    return true;
}

} // namespace importazione
