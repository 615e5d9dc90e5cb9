/*
 * Looks for readings whose advance notice is missing, has an unreadable date, or came less than 48
 * hours before the reading. ControlloPreavvisi609 loads the selected readings with their notice
 * outcomes, then the codes that make a reading optional, and judges the rows one by one. Mode 4 is
 * judged on the contact outcome stored with the reading, the other modes on the effective time of
 * the joined notice. Only rows that end with an anomaly text reach the result.
 */
#include "export/Controllo_609.h"

#include "export/records/Formato_Campo.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QDateTime>
#include <QSet>

namespace esportazione {

namespace {

// 48 hours of 60 minutes; a notice exactly 2880 minutes ahead is accepted.
constexpr qint64 Minuti48Ore = 2880;

QString modalita(const QString &m)
{
    static const QStringList nomi = {"", "SMS", "EMAIL", "TELEFONO", "CARTELLO"};
    // A text that is not a number converts to 0 and gives an empty name, as does a number above 4;
    // 3 gives TELEFONO.
    const int n = m.toInt();
    return n >= 1 && n <= 4 ? nomi[n] : QString();
}

bool momento(const QString &testo, QDateTime &t)
{
    DataOra d;
    if (!LeggiDataOra(testo, d) || !d.haData)
        return false;
    // A date without a time counts as midnight, while a time without a date is rejected above.
    t = QDateTime(d.data, d.haOra ? d.ora : QTime(0, 0));
    return true;
}

} // namespace

// The result is negative when the notice follows the reading. False means that one of the two
// moments could not be read, and `minuti` is then left untouched.
bool MinutiPrimaDellaLettura(const QString &inizio, const QString &dataLettura, const QString &oraLettura,
                             qint64 &minuti)
{
    QDateTime da, a;
    if (!momento(inizio, da) || !momento(dataLettura + " " + oraLettura.left(5), a))
        return false;
    // The division drops the part of a minute: 47 hours, 59 minutes and 30 seconds give 2879,
    // which is below the limit.
    minuti = da.secsTo(a) / 60;
    return true;
}

bool ControlloPreavvisi609(const Condizione &sel, std::vector<Anomalia609> &anomalie)
{
    anomalie.clear();
    // The condition applies to `letture` alone, inside the derived table: no column of the notice
    // outcomes can be mistaken for one of the reading.
    MySql::Recordset rs;
    // The left join keeps readings that have no notice outcome; their joined fields come back
    // empty and lead to the missing notice anomaly.
    if (!MySql::ApriRecordset(
            1, rs,
            "select l.progressivo, l.sequenza, l.segn1, l.segn2, l.segn3, l.codice_ente, l.appalto_id, p.ente, "
            "l.matricola_contatore_padre, l.codice_utente, l.modalita_preavviso, l.acc, l.esito_contatto, "
            "p.data_ora_effettiva, p.data_richiesta, p.ora_richiesta, l.data_lettura, l.ora_lettura from (select * "
            "from letture where " +
                sel.testo +
                ") l LEFT JOIN esito_preavvisi p ON l.lavorazione_id=p.lavorazione_id AND p.sequenza=l.sequenza "
                "where l.acc in ('N','P') and l.modalita_preavviso>0 order by l.sequenza",
            sel.parametri))
        return false;
    // This exit has to come before the next query, which takes the client from the current row.
    if (rs.Eof())
        return true;
    QSet<QString> facoltative;
    MySql::Recordset cod;
    if (!MySql::ApriRecordset(0, cod,
                              "SELECT codice from segnalazioni where flag_lettura_facoltativa_609=1 and "
                              "flag_lettura=1 and ente_id=?",
                              {rs.TxtNum("codice_ente").toLongLong()}))
        return false;
    // Codes are trimmed and upper-cased here and again when compared, so spaces and letter case do
    // not prevent a match.
    for (; !cod.Eof(); cod.MoveNext())
        facoltative.insert(Fuzioni::Trim(cod.Txt("codice")).toUpper());
    for (; !rs.Eof(); rs.MoveNext()) {
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(rs.TxtNum("appalto_id").toInt());
        const QString cliente = a ? a->ente_nome : QString();
        Anomalia609 r;
        r.progressivo = rs.TxtNum("progressivo");
        r.sequenza = rs.TxtNum("sequenza");
        r.codiceEnte = rs.TxtNum("codice_ente");
        // Two clients, recognised by a part of their name, identify the customer by the parent
        // meter. If the contract is not found the name is empty and the customer code is used.
        r.utenza = cliente.toUpper().contains("NORB2017") || cliente.toUpper().contains("ILVO VASTRONE 2017")
                       ? rs.Txt("matricola_contatore_padre")
                       : rs.TxtNum("codice_utente");
        r.modalita = modalita(rs.TxtNum("modalita_preavviso"));
        const QString dataL = rs.Txt("data_lettura"), oraL = rs.Txt("ora_lettura");
        r.lettura = dataL + "-" + oraL;
        const QString esito = rs.Txt("esito_contatto");
        qint64 minuti = 0;
        if (rs.TxtNum("modalita_preavviso").toInt() == 4) {
            // Codes are compared whole: code 10 is not found inside 105.
            bool facoltativa = false;
            for (const char *s : {"segn1", "segn2", "segn3"}) {
                const QString c = Fuzioni::Trim(rs.Txt(s)).toUpper();
                facoltativa = facoltativa || (!c.isEmpty() && facoltative.contains(c));
            }
            // An optional reading is dropped before its notice is looked at, so even a missing one
            // is not reported. This applies to mode 4 only.
            if (facoltativa)
                continue;
            r.ente = cliente;
            r.richiesta = " ";
            r.contatto = esito;
            // The request data of the joined notice is shown only when the outcome is empty.
            // Otherwise the outcome is parsed, with its dashes turned into spaces to separate date
            // and time.
            if (esito.isEmpty()) {
                r.ente = rs.Txt("ente");
                r.richiesta = rs.Txt("data_richiesta") + " " + rs.Txt("ora_richiesta");
                r.anomalia = "AVVISO MANCANTE";
            } else if (!MinutiPrimaDellaLettura(QString(esito).replace('-', ' '), dataL, oraL, minuti)) {
                r.anomalia = "DATA e ORA PREAVVISO NON VALIDA";
            } else if (minuti < Minuti48Ore) {
                r.anomalia = "MANCATO RISPETTO 48 ORE";
            }
        } else {
            const QString effettiva = rs.Txt("data_ora_effettiva");
            r.ente = cliente;
            r.richiesta = rs.Txt("data_richiesta") + "-" + rs.Txt("ora_richiesta");
            r.contatto = effettiva;
            if (effettiva.isEmpty()) {
                r.anomalia = "PREAVVISO MANCANTE";
            } else {
                // The pieces are cut by position, so yyyy-MM-dd HH:mm:ss becomes dd/MM/yyyy
                // HH:mm:ss before it is parsed.
                const QString dmy = effettiva.mid(8, 2) + "/" + effettiva.mid(5, 2) + "/" + effettiva.left(4) + " " +
                                    effettiva.mid(11, 8);
                if (!MinutiPrimaDellaLettura(dmy, dataL, oraL, minuti))
                    r.anomalia = "DATA e ORA EFFETTIVA NON VALIDA";
                else if (minuti < Minuti48Ore)
                    r.anomalia = "MANCATO RISPETTO 48 ORE";
            }
        }
        if (!r.anomalia.isEmpty())
            anomalie.push_back(r);
    }
    return true;
}

} // namespace esportazione
