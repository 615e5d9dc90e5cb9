/*
 * Moves notices to a new date and time band, reports readings that were already notified or
 * contacted, and builds the cancellation address. The two change functions filter the ids, then
 * update readings and loads inside one transaction, and hand out the count only after the commit.
 * They do not call PreavvisiGiaLanciati or ContattiGiaEseguiti themselves, so a caller that needs
 * those checks has to run them beforehand. Both the changes and the checks build their IN lists
 * through SoloId and segnaposti.
 */
#include "mainwindow/Avvisi_Preavvisi.h"

#include "platform/Http.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <QDate>
#include <QRegularExpression>

namespace avvisi {

namespace {

const QString Contesto = QStringLiteral("nel cambio preavvisi");

// "?,?,?" for the values of an IN list, appended to `parametri`.
QString segnaposti(const QStringList &ids, QVariantList &parametri)
{
    // Parameters are matched by position, so `parametri` must already hold the values of every `?`
    // before the list, and later ones are appended afterwards. Ids 12 and 15 give "?,?" and append
    // 12 and 15. The ids must have passed SoloId, since toLongLong turns other text into 0.
    QStringList s;
    for (const QString &id : ids) {
        s << QStringLiteral("?");
        parametri << id.toLongLong();
    }
    return s.join(',');
}

// The condition of the readings still waiting for a notice.
const QString InAttesa =
    QStringLiteral(" and stato in ('RIS','ASS','CAR') and (esito_contatto = '' or esito_contatto is "
                   "null) and modalita_preavviso > 0");

// The customer codes of the rows joined by ", " (empty ones skipped), trimmed.
QString codiciUtente(MySql::Recordset &rs)
{
    // Codes are not made unique: a customer with two rows appears twice, as in "A1, A1".
    QStringList codici;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString c = rs.Txt("codice_utente").trimmed();
        if (!c.isEmpty())
            codici << c;
    }
    return codici.join(", ").trimmed();
}

} // namespace

bool DataPreavvisoValida(const QString &data)
{
    static const QRegularExpression forma(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    // The pattern fixes the layout and QDate the calendar: "1/2/2025" fails the first,
    // "31/02/2025" passes it and fails the second.
    return forma.match(data).hasMatch() && QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).isValid();
}

QString DataIso(const QString &data)
{
    // Cuts by position without checking, so the text must have passed DataPreavvisoValida:
    // "05/03/2025" gives "2025", "03" and "05", joined as "2025-03-05".
    return data.mid(6, 4) + "-" + data.mid(3, 2) + "-" + data.left(2);
}

QStringList SoloId(const QStringList &ids)
{
    QStringList r;
    // Zero and negative numbers are dropped as well: "12", "abc", "0", "-3" leaves only "12".
    // Order and duplicates are kept.
    for (const QString &id : ids)
        if (Fuzioni::IsIntero(id) && id.trimmed().toLongLong() > 0)
            r << id.trimmed();
    return r;
}

bool CambiaPreavvisiCarichi(const QString &numero, const QStringList &carichi, const QString &data,
                            const QString &fascia, int &letture)
{
    letture = 0;
    const QStringList ids = SoloId(carichi);
    if (ids.isEmpty() || !Fuzioni::IsIntero(numero))
        return false;
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    // The load stores the date as typed, the same day for start and end, whereas the readings
    // below take the yyyy-mm-dd form.
    QVariantList p{data, data, fascia};
    const QString inCarichi = segnaposti(ids, p);
    // Added after the ids because its `?` follows the IN list in this statement; in the next one
    // it comes before them.
    p << numero.trimmed().toLongLong();
    if (!MySql::Esegui(1,
                       "update caricoterminali set caricoterminali_data_in=?, caricoterminali_data_out=?, "
                       "caricoterminali_fascia_oraria=coalesce(?, '') where caricoterminali_id in (" +
                           inCarichi + ") and caricoterminali_lavorazione_id=?",
                       p, Contesto))
        return false;
    QVariantList q{DataIso(data), fascia, numero.trimmed().toLongLong()};
    const QString inLetture = segnaposti(ids, q);
    if (!MySql::Esegui(
            1,
            "update letture set data_fine=?, fascia_oraria=coalesce(?, '') where progressivo=? and carico in (" +
                inLetture + ")" + InAttesa,
            q, Contesto))
        return false;
    // RigheModificate is shared by all statements, so it is read straight after the update on the
    // readings, before anything else can replace it.
    const int n = MySql::RigheModificate;
    if (!t.Commit())
        return false;
    // Set only after the commit, so a failed call leaves the count at 0.
    letture = n;
    return true;
}

bool CambiaPreavvisiLetture(const QString &numero, const QStringList &ids, const QString &data, const QString &fascia,
                            int &letture)
{
    letture = 0;
    const QStringList scelte = SoloId(ids);
    if (scelte.isEmpty() || !Fuzioni::IsIntero(numero))
        return false;
    const qint64 n = numero.trimmed().toLongLong();
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    QVariantList q{DataIso(data), fascia, n};
    const QString inLetture = segnaposti(scelte, q);
    if (!MySql::Esegui(1,
                       "update letture set data_fine=?, fascia_oraria=coalesce(?, '') where progressivo=? and id in (" +
                           inLetture + ")" + InAttesa,
                       q, Contesto))
        return false;
    const int cambiate = MySql::RigheModificate;
    QVariantList c{n};
    const QString inCarichi = segnaposti(scelte, c);
    // The loads are found with the same InAttesa condition after the readings were updated. This
    // works because that update leaves the state, contact outcome and notice mode alone, so the
    // same readings still match. With no reading changed, the loads keep their band.
    if (cambiate > 0 && !MySql::Esegui(1,
                                       "update caricoterminali set caricoterminali_fascia_oraria='---' where "
                                       "caricoterminali_id in (select distinct carico from letture where progressivo=? "
                                       "and id in (" +
                                           inCarichi + ")" + InAttesa + ")",
                                       c, Contesto))
        return false;
    if (!t.Commit())
        return false;
    letture = cambiate;
    return true;
}

bool PreavvisiGiaLanciati(const QString &lavorazioneId, const QStringList &ids, QString &codici)
{
    codici.clear();
    const QStringList scelte = SoloId(ids);
    if (scelte.isEmpty())
        return true;
    // This is the work order's lavorazione_id, not the `numero` compared with progressivo in the
    // change functions.
    QVariantList p{lavorazioneId.trimmed().toLongLong()};
    const QString in = segnaposti(scelte, p);
    MySql::Recordset rs;
    // Notice outcomes are keyed by work order and sequence, not by reading id, so the inner select
    // first turns the chosen ids into sequences. Only rows with a non-empty response_id count as
    // sent.
    if (!MySql::Esegui(1, rs,
                       "select l.sequenza, l.codice_utente, e.response_id from letture l join esito_preavvisi e on "
                       "l.lavorazione_id=e.lavorazione_id and l.sequenza=e.sequenza where l.lavorazione_id=? and "
                       "l.sequenza in (select sequenza from letture where id in (" +
                           in + ")) and e.response_id is not null and e.response_id<>''",
                       p, "nel controllo dei preavvisi lanciati"))
        return false;
    codici = codiciUtente(rs);
    return true;
}

bool ContattiGiaEseguiti(const QString &lavorazioneId, const QStringList &ids, QString &codici)
{
    codici.clear();
    const QStringList scelte = SoloId(ids);
    if (scelte.isEmpty())
        return true;
    QVariantList p{lavorazioneId.trimmed().toLongLong()};
    const QString in = segnaposti(scelte, p);
    MySql::Recordset rs;
    // `<>''` also leaves out null outcomes, which matches how InAttesa treats null and empty as no
    // contact yet.
    if (!MySql::Esegui(1, rs,
                       "select id, sequenza, codice_utente, esito_contatto from letture where lavorazione_id=? and "
                       "id in (" +
                           in + ") and esito_contatto<>''",
                       p, "nel controllo dei contatti eseguiti"))
        return false;
    codici = codiciUtente(rs);
    return true;
}

QString IndirizzoAnnullamento(const QString &cliente, const QString &azienda, const ServerAvvisi &server,
                              const QString &numero, const QString &contrassegno, const QString &sede)
{
    const QString c = cliente.trimmed().toUpper();
    const QString a = azienda.trimmed().toUpper();
    QString base, pagina;
    bool conSede = false;
    // The client picks the page and the installation picks the server. A pair with no branch
    // leaves `base` or `pagina` empty, which ends in an empty address below.
    if (c == "DULM_NEW" || c == "DULM_WUQ") {
        if (a == "LINEA_BULMO") {
            base = server.condiviso;
            pagina = "preavvisi/invio_annullamento_preavvisi.php";
        } else if (a == "BASE") {
            base = server.base;
            pagina = "preavvisi/invio_annullamento_preavvisi.php";
            // Only this combination adds the branch to the query.
            conSede = true;
        } else if (a == "DULM" || a == "DULM_TEST" || a == "DULM_PROD") {
            base = server.condiviso;
            pagina = "preavvisi_new/custom/dulm/invio_annullamento_preavvisi_vunso.php";
        }
    } else if (c == "SOMBREL" || c == "SOMBREL_WUQ") {
        pagina = "preavvisi/invio_annullamento_preavvisi_sombrel.php";
        if (a == "LINEA_BULMO")
            base = server.condiviso;
        else if (a == "BASE")
            base = server.base;
        else if (a == "SOMBREL_SPA")
            base = server.backend;
    }
    if (base.trimmed().isEmpty() || pagina.isEmpty())
        return {};
    // The base and the page are joined with nothing between them, so the configured base has to
    // end with a slash.
    QString indirizzo = base.trimmed() + pagina + "?progressivo=" + platform::encodeQueryValue(numero) +
                        "&contrassegno=" + platform::encodeQueryValue(contrassegno);
    if (conSede)
        indirizzo += "&sede=" + platform::encodeQueryValue(sede);
    return indirizzo;
}

QString TestoRisposta(const QString &corpo)
{
    // Matches "<br>", "<BR/>" and "<br />" alike: "OK<br />Fine" becomes "OK,  Fine". Other tags
    // stay in the text.
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    QString t = corpo;
    t.replace(br, QStringLiteral(",  "));
    return t;
}

} // namespace avvisi
