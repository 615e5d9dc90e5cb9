#include "editor/Record_Manuale.h"

#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <cmath>

namespace manuale {

QString DatoMancante(const Dati &d)
{
    if (d.azienda == "BRUV") {
        if (d.utenza.isEmpty())
            return "Prego selezionare un tipo di utenza per questo nuovo contatore dal menù a tendina";
        if (d.misura.isEmpty())
            return "Prego scegliere l'unità di misura dal menù a tendina";
        if (d.indirizzo.trimmed().isEmpty())
            return "Prego specificare l'indirizzo di questo nuovo contatore";
    }
    if (d.matricola.trimmed().isEmpty())
        return "Prego specificare la matricola di questo nuovo contatore";
    if (d.fornitura.isEmpty())
        return "Prego specificare la fornitura";
    if (d.azienda != "BRUV")
        for (const auto &[testo, asse] :
             {std::pair{d.latitudine, Fuzioni::Asse::Latitudine}, std::pair{d.longitudine, Fuzioni::Asse::Longitudine}})
            if (!testo.trimmed().isEmpty() && !Fuzioni::LeggiCoordinata(testo, asse))
                return "La " + Fuzioni::NomeAsse(asse) + " immessa non è una coordinata valida (gradi decimali da " +
                       (asse == Fuzioni::Asse::Latitudine ? "-90 a 90" : "-180 a 180") + "). Prego correggere";
    return {};
}

namespace {

// The next number of the work order and the new row, in one transaction: the rows of the work order
// stay locked until the new one is in, and a transaction begun again after a conflict with another
// workstation reads the highest number anew. The work order's shared lock row makes two numbers
// taken at once on two nodes of a cluster meet at the commit; the row locks hold on one node only.
bool inserisci(const Dati &d, esiti::Esito &esito, QString &id)
{
    const bool bruv = d.azienda == "BRUV";
    if (!MySql::PrendiBlocco(1, "numero_manuale " + Fuzioni::Trim(d.lavorazioneId)))
        return false;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select max(sequenza) as massimo, max(pdr) as massimo_pdr, min(indice_file) as indice_file, "
                       "count(*) as quante from letture where lavorazione_id=? for update",
                       {d.lavorazioneId}, "AggiuntaManualeRecordLettura"))
        return false;
    if (Fuzioni::ValoreNumerico(rs.TxtNum("quante")) < 1)
        return false; // no imported file to put the reading in
    const qlonglong sequenza = std::llround(Fuzioni::ValoreNumerico(rs.TxtNum("massimo"))) + 1;
    const qlonglong pdr = bruv ? sequenza : std::llround(Fuzioni::ValoreNumerico(rs.TxtNum("massimo_pdr"))) + 1;
    QString matricola = d.matricola.trimmed();
    matricola.remove('\'');
    const QString extra = bruv ? d.misura : (d.id.isEmpty() ? QStringLiteral("-") : d.id + ' ' + d.tipo);
    QStringList colonne{"pdr",        "codice_utente", "sequenza",  "extra",       "lavorazione_id",
                        "appalto_id", "progressivo",   "stato",     "utente",      "indirizzo",
                        "localita",   "comune",        "provincia", "periodicita", "progmis",
                        "fornitura",  "matricola",     "cifre",     "indice_file"};
    QVariantList valori{pdr,
                        pdr,
                        sequenza,
                        extra,
                        d.lavorazioneId,
                        d.appaltoId,
                        d.progressivo,
                        "NUL",
                        bruv ? d.utenza : d.utente.trimmed(),
                        d.indirizzo.trimmed(),
                        bruv ? QStringLiteral("TOLBRASCA") : d.localita.trimmed(),
                        bruv ? QStringLiteral("TORINO") : d.comune.trimmed(),
                        bruv ? QStringLiteral("TO") : QString(),
                        "M",
                        1,
                        bruv ? QStringLiteral("I") : d.fornitura,
                        matricola,
                        "?",
                        rs.Txt("indice_file")};
    if (!bruv) {
        colonne << "latitudine"
                << "longitudine"
                << "ubicazione"
                << "civico";
        valori << d.latitudine.trimmed() << d.longitudine.trimmed() << d.ubicazione << d.civico;
    }
    const QString segni = QStringList(colonne.size(), QStringLiteral("?")).join(',');
    if (!MySql::Esegui(1, "insert into letture (" + colonne.join(',') + ") values (" + segni + ")", valori,
                       "AggiuntaManualeRecordLettura"))
        return false;
    id = MySql::UltimoIdInserito;
    if (MySql::RigheModificate != 1) {
        esito = esiti::Esito::Errore("#", "ERRORE",
                                     "Attenzione! Il nuovo record lettura non è stato inserito nella lavorazione "
                                     "selezionata. Controllare i dati ed eventualemtne contattare l'assistenza.");
        return false;
    }
    return true;
}

} // namespace

namespace {

// The reading is stored: the check after its commit could not say so, and saving it again would add
// a second one.
EsitoAggiunta salvataSenzaVerifica()
{
    EsitoAggiunta e;
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(
        "!", "Nuova utenza",
        "Attenzione! La nuova utenza è stata salvata e non va salvata di nuovo, ma non è stato possibile "
        "verificarla dopo il salvataggio [ " +
            MySql::UltimoErrore + " ]: controllare la lavorazione prima di aggiungerne un'altra.");
    e.salvata = true;
    return e;
}

} // namespace

EsitoAggiunta Aggiungi(const Dati &d)
{
    EsitoAggiunta esito;
    static_cast<esiti::Esito &>(esito) = esiti::Esito::Errore(
        "#", "ERRORE",
        "Errore ne salvare la nuova utenza. Controllare i dati ed eventualemtne contattare l'assistenza.");
    // A cluster node has been seen to answer a commit as done when it had undone the transaction
    // under it (the commit now refuses that itself): the new row is looked for afterwards as well,
    // and the reading added again when it is missing.
    for (int tentativo = 1;; ++tentativo) {
        QString id;
        if (!MySql::InTransazione(1, [&] { return inserisci(d, esito, id); }))
            return esito;
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs, "select count(*) as n from letture where id=?", {id}, "AggiuntaManualeRecordLettura"))
            return salvataSenzaVerifica();
        if (rs.TxtNum("n") != u"0")
            break;
        main_prg::ScriviLog("### Nuovo record lettura id " + id + " non trovato dopo il commit, tentativo n° " +
                            QString::number(tentativo));
        if (tentativo >= MySql::TentativiConflitto)
            return esito;
    }
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale",
                                        "Aggiunta manuale record lettura per la lav. " + d.progressivo, d.progressivo);
    EsitoAggiunta fatta;
    fatta.salvata = true;
    return fatta;
}

} // namespace manuale
