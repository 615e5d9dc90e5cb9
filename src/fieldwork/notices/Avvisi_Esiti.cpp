/*
 * Asks the notices host to collect outcomes, marks the matching rows of avvisi_consumi_anomali as
 * notified, and describes how a customer wants to be pre-notified. AggiornaEsitiAvvisi reads the
 * account settings, builds the address twice (one to call, one to log), calls the page, records
 * its answer and then runs SegnaAvvisati on the database. The page's answer never supplies the
 * outcomes directly: the marking reads them from an outcomes table. For that reason the page call
 * has to come before the marking.
 */
#include "fieldwork/notices/Avvisi_Esiti.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>
#include <QUrl>

namespace campo {

namespace {

// Encodes characters such as "&" and "=", which would otherwise end a value early and alter the
// query's parameters.
QString enc(const QString &v)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

const QString TitoloEsiti = QStringLiteral("LANCIO RECUPERO ESITI AVVISI UTENTI CON CONSUMI ANOMALI");

} // namespace

AccountPreavvisi LeggiAccountPreavvisi()
{
    auto v = [](const char *chiave) {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PREAVVISI", chiave, {}).trimmed();
    };
    // The values are matched to the fields of AccountPreavvisi by position, so this order must
    // follow the struct's.
    return {v("host"), v("codice_cliente"), v("chiave_api"), v("destinatari_log")};
}

QString IndirizzoRaccoltaEsiti(const AccountPreavvisi &a, bool perLog)
{
    QString base = a.host;
    if (!base.isEmpty() && !base.endsWith('/'))
        base += '/';
    // The branch may not be found; its database name is then sent empty.
    const Fuzioni::RecordSede *s = Fuzioni::SedeDaId(main_prg::Sede_id);
    // The log form keeps the customerCode and apiKey parameters but leaves them empty, so the two
    // addresses differ only in those values.
    return base + "preavvisi/raccolta_esito_preavvisi_consumi_anomali.php?customerCode=" +
           (perLog ? QString() : enc(a.codiceCliente)) + "&apiKey=" + (perLog ? QString() : enc(a.chiaveApi)) +
           "&ente=48&mySqlServer=" + enc(MySql::Server) + "&systemDatabase=" + enc(MySql::DBMain) +
           "&sedeDatabase=" + enc(s ? s->sede_db.toLower() : QString()) + "&logsRecipients=" + enc(a.destinatariLog);
}

QString RispostaInRiga(const QString &corpo)
{
    // Also matches forms such as "<BR />"; "a<br>b" becomes "a,  b".
    static const QRegularExpression br("<br\\s*/?>", QRegularExpression::CaseInsensitiveOption);
    return QString(corpo).replace(br, ",  ");
}

// The count comes first to tell two cases apart: -1 means no notice was waiting with a contact
// outcome, while 0 means some were but none had a usable row in the outcomes table. A null
// esito_contatto fails the <>'' test, so such a notice is not counted as waiting.
int SegnaAvvisati(TabellaEsiti tabella)
{
    const QString esiti = tabella == TabellaEsiti::Sombrel ? QStringLiteral("esito_avvisi_consumi_anomali_sombrel")
                                                           : QStringLiteral("esito_avvisi_consumi_anomali");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT count(*) as n FROM avvisi_consumi_anomali WHERE stato = 'DA AVVISARE' AND "
                       "esito_contatto<>''",
                       {}, "nel cercare gli avvisi da aggiornare"))
        return -2;
    if (rs.TxtNum("n") == u"0")
        return -1;
    // An outcome must match both the notice id and its work order, and carry a state and an actual
    // time. The outer conditions repeat those of the count, so notices in other states stay
    // untouched.
    if (!MySql::Esegui(1,
                       "UPDATE avvisi_consumi_anomali a inner join (SELECT id_avviso, lavorazione_id, "
                       "data_ora_effettiva, stato from " +
                           esiti +
                           " where stato<>'' and data_ora_effettiva<>'') e on a.id=e.id_avviso and "
                           "a.lavorazione_id=e.lavorazione_id set "
                           "a.stato='AVVISATO' WHERE a.stato = 'DA AVVISARE' AND a.esito_contatto<>''",
                       {}, "nell'aggiornare gli esiti degli avvisi"))
        return -2;
    return MySql::RigheModificate;
}

EsitoAggiornamento AggiornaEsitiAvvisi(const QString &lavorazione)
{
    EsitoAggiornamento e;
    const AccountPreavvisi a = LeggiAccountPreavvisi();
    const QString perLog = IndirizzoRaccoltaEsiti(a, true);
    QString risposta;
    // Without a host no call is made; the text starts with "Errore" so that it takes the same
    // failure path as a bad answer.
    if (a.host.isEmpty()) {
        risposta = "Errore: indirizzo del servizio preavvisi non impostato";
    } else {
        const platform::HttpResult r = MySql::LeggiPaginaWeb(IndirizzoRaccoltaEsiti(a, false), TempoMassimoEsitiMs);
        // No answer in time, or an error status, is the page's failure.
        risposta = r.ok ? RispostaInRiga(r.innerBodyText())
                        : "Errore: nessuna risposta dal servizio preavvisi (stato " + QString::number(r.status) + ")";
    }
    main_prg::ScriviLog("LANCIO RECUPERO ESITO AVVISI UTENTI CON CONSUMI ANOMALI: " + perLog);
    // The user's log is written only when there is a user id; the general log above is written in
    // either case.
    if (main_prg::IdUtilizzatore > 0) {
        main_prg::ScriviLogUtilizzatore("Lancio Recupero Esito Avvisi Consumi Anomali", "Url evocato: " + perLog,
                                        lavorazione);
        main_prg::ScriviLogUtilizzatore("Esito lancio Recupero Avvisi Consumi Anomali",
                                        "Risposta alla richiesta: " + risposta, lavorazione);
    }
    if (risposta.contains(QLatin1String("Errore"))) {
        main_prg::ScriviLog(TitoloEsiti + " - Errore: " + risposta);
        main_prg::MostraMessaggio("#", TitoloEsiti, "Errore imprevisto");
        main_prg::SegnalaPassoFallito("raccolta dei nuovi esiti degli avvisi [ " + risposta + " ]");
    }
    // The outcomes already in the database are taken over whatever the page answered.
    e.avvisati = SegnaAvvisati();
    // Only the base part is replaced, so avvisati keeps its code for the caller. Zero or more
    // leaves the default outcome in place.
    if (e.avvisati == -2)
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(
            "#", TitoloEsiti, "Errore nell'aggiornamento degli avvisi [ " + MySql::UltimoErrore + " ]");
    else if (e.avvisati == -1)
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("", QStringLiteral("Zux 4"), "Non sono stati trovati nuovi esiti di avvisi.");
    return e;
}

QString ModalitaPreavviso(const QString &codice, QString &errore)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from raccolta_modalita_preavvisi where codice_utente=?", {codice.toLongLong()},
                       "nella verifica della modalità di preavviso")) {
        errore = MySql::UltimoErrore;
        return {};
    }
    // A missing customer is an ordinary answer, returned as text with errore left untouched.
    if (rs.Eof())
        return "Nessuna utenza trovata con il codice indicato";
    // The blank first entry lets the stored number serve as the index: 2 gives "MAIL". Other
    // values, or text that is not a number, give no word.
    static const QString parole[] = {"", "SMS", "MAIL", "TEL"};
    const int m = rs.TxtNum("modalita_preavviso").toInt();
    const QString parola = m >= 1 && m <= 3 ? parole[m] : QString();
    QString data = rs.Txt("data_ultima_modifica");
    // The text form of the date is kept unless the field arrives as a date and time, which is
    // rewritten like "03/03/2025 14:05:09".
    const QVariant v = rs.Field("data_ultima_modifica");
    if (v.typeId() == QMetaType::QDateTime)
        data = v.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    return parola + " " + rs.Txt("recapito") + " (Inserito il " + data + ")";
}

} // namespace campo
