#include "shared/text/Fuzioni_Date.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>

namespace Fuzioni {

namespace {

int annoDaDueCifre(int yy)
{
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

bool orarioValido(const QString &t)
{
    if (t.isEmpty())
        return true;
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt())
        .isValid();
}

} // namespace

QDate ValoreData(const QString &testo)
{
    // Day first (the Italian order), or an ISO-like year first; one separator kind per date.
    static const QRegularExpression gma(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})(?: +(.*))?$"));
    static const QRegularExpression amg(QStringLiteral("^(\\d{4})([/.-])(\\d{1,2})\\2(\\d{1,2})(?: +(.*))?$"));
    const QString t = Trim(testo);
    int g = 0, m = 0, a = 0;
    QString orario;
    if (auto r = gma.match(t); r.hasMatch()) {
        g = r.captured(1).toInt();
        m = r.captured(3).toInt();
        a = r.captured(4).size() == 2 ? annoDaDueCifre(r.captured(4).toInt()) : r.captured(4).toInt();
        orario = r.captured(5);
    } else if (auto r2 = amg.match(t); r2.hasMatch()) {
        a = r2.captured(1).toInt();
        m = r2.captured(3).toInt();
        g = r2.captured(4).toInt();
        orario = r2.captured(5);
    } else {
        return {};
    }
    if (a < 100 || !orarioValido(Trim(orario)))
        return {};
    return QDate(a, m, g);
}

bool IsData(const QString &testo)
{
    return ValoreData(testo).isValid();
}

QString NumeroToData(const QString &numero, const QString &formato)
{
    QString f = formato;
    const QString n = numero;
    if (Trim(f).isEmpty()) {
        if (n.size() == 6)
            f = "DDMMYY";
        else if (n.size() == 8)
            f = (n.startsWith("20") && !n.right(4).startsWith("20")) ? "YYYYMMDD" : "DDMMYYYY";
    }
    QString esito;
    if (f == "YYYYMMDD")
        esito = n.mid(6, 2) + "/" + n.mid(4, 2) + "/" + n.mid(0, 4);
    else if (f == "YYMMDD")
        esito = n.mid(4, 2) + "/" + n.mid(2, 2) + "/20" + n.mid(0, 2);
    else if (f == "DDMMYYYY")
        esito = n.mid(0, 2) + "/" + n.mid(2, 2) + "/" + n.right(4);
    else if (f == "DDMMYY")
        esito = n.mid(0, 2) + "/" + n.mid(2, 2) + "/20" + n.right(2);
    else
        esito = n;
    return IsData(esito) ? esito : QString();
}

QString TogliBarreData(const QString &testo)
{
    if (testo.size() != 10)
        return testo;
    return testo.mid(6, 4) + testo.mid(3, 2) + testo.mid(0, 2);
}

bool OrdinaDateEtichette(QString &da, QString &a)
{
    const QDate d1 = ValoreData(da), d2 = ValoreData(a);
    if (!d1.isValid() || !d2.isValid() || d1.daysTo(d2) >= 0)
        return false;
    std::swap(da, a);
    return true;
}

namespace {

const QString ContestoDataLimite = QStringLiteral("nella procedura GestisciDataLimite");

bool mostraErroreDataLimite(const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Gestione date limite",
                              "Attenzione! Errore imprevisto nella procedura GestisciDataLimite [ " + descrizione +
                                  " ]. Contatta l'assistenza");
    return false;
}

bool erroreDataLimite(const QString &descrizione)
{
    MySql::ScriviErrore(ContestoDataLimite, descrizione);
    return mostraErroreDataLimite(descrizione);
}

// The table name goes into the statement as it stands, so it must be a plain name.
bool tabellaLettureAmmessa(const QString &tabella)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]+$"));
    return nome.match(tabella).hasMatch();
}

} // namespace

bool GestisciDataLimite(int tipo, const QString &tabella, const QString &lavorazione_id, const QString &quarto,
                        const QString &lavorazioneScelta, const QString &dataIn, const QString &dataOut)
{
    if (!tabellaLettureAmmessa(tabella))
        return erroreDataLimite("Tabella non prevista: " + tabella);
    if (!IsIntero(lavorazione_id))
        return erroreDataLimite("Lavorazione non valida: " + lavorazione_id);
    const QString id = Trim(lavorazione_id);
    QString sql;
    if (tipo == 1 && !lavorazioneScelta.isEmpty()) {
        sql = "update " + tabella + " le set le.data_inizio=" + TraApici(dataIn) +
              ", le.data_fine=" + TraApici(dataOut) + " where le.lavorazione_id=" + id + " and " + quarto;
    } else if (tipo == 1) {
        sql = "update " + tabella + " le inner join " + MySql::DBMain +
              ".lavorazione la on le.lavorazione_id = la.lavorazione_id set "
              "le.data_inizio=concat(substr(la.lavorazione_data_in,7,2), '/' ,substr(la.lavorazione_data_in,5,2),'/',"
              "substr(la.lavorazione_data_in,1,4)), "
              "le.data_fine=concat(substr(la.lavorazione_data_out,7,2), '/' ,substr(la.lavorazione_data_out,5,2),'/',"
              "substr(la.lavorazione_data_out,1,4)) where le.lavorazione_id=" +
              id + " and " + quarto;
    } else if (tipo == 2) {
        if (!IsIntero(quarto))
            return erroreDataLimite("File non valido: " + quarto);
        sql = "update " + tabella +
              " le inner join caricofile ca on le.progressivo=ca.caricofile_progressivo and "
              "le.indice_file=ca.caricofile_id set le.data_inizio=ca.caricofile_data_in, "
              "le.data_fine=ca.caricofile_data_out where le.lavorazione_id=" +
              id + " and le.indice_file=" + Trim(quarto);
    }
    if (!sql.isEmpty()) {
        if (!MySql::Esegui(1, sql, {}, ContestoDataLimite))
            return mostraErroreDataLimite(MySql::UltimoErrore);
    }
    if (tabella == "letture") {
        if (main_prg::IdUtilizzatore > 0) {
            MySql::Recordset rs;
            if (MySql::ApriRecordset(0, rs,
                                     "select lavorazione_progressivo from lavorazione where lavorazione_id = " + id) &&
                !rs.Eof()) {
                main_prg::ScriviLogUtilizzatore("Gestione date limite", "Aggiornata data limite - query: " + sql,
                                                rs.Txt("lavorazione_progressivo"));
            }
        }
        main_prg::ScriviLog("Aggiornata data limite. Query eseguita: " + sql);
    }
    return true;
}

QString recupera_data_out_carico(const QString &lavorazione_id, const QString &carico)
{
    MySql::Recordset rs;
    if (IsIntero(lavorazione_id) && IsIntero(carico) &&
        MySql::ApriRecordset(1, rs,
                             "select * from caricoterminali where caricoterminali_lavorazione_id=? and "
                             "caricoterminali_id=?",
                             {Trim(lavorazione_id).toLongLong(), Trim(carico).toLongLong()}) &&
        !rs.Eof()) {
        const QString data = rs.Txt("caricoterminali_data_out");
        if (IsData(data))
            return data;
    }
    main_prg::ScriviLog("### Non si riesce a recuperare la data out del carico in funzione recupera_data_out_carico la "
                        "lavorazione [" +
                        lavorazione_id + "] e carico [" + carico + "]");
    return {};
}

namespace {

// The end date in date-text form: numeric day, month and year in their places.
QDate dataOutUsabile(const QString &data_out)
{
    const QDate d = ValoreData(data_out);
    if (!d.isValid() || !IsNumeric(data_out.mid(0, 2)) || !IsNumeric(data_out.mid(3, 2)) ||
        !IsNumeric(data_out.right(4)))
        return {};
    return QDate(data_out.right(4).toInt(), data_out.mid(3, 2).toInt(), data_out.mid(0, 2).toInt());
}

bool contrattoConAvviso()
{
    const RecordAppalto *a = AppaltoDaId(main_prg::AppaltoCorrente);
    return a && (a->legge_218 || a->legge_609);
}

} // namespace

QString CalcolaDataLimiteAvviso(const QString &data_out, const QString &carico)
{
    constexpr int giorniCercati = 199;
    const QDate fine = dataOutUsabile(data_out);
    if (fine.isValid() && contrattoConAvviso()) {
        // The three nearest working days before the end date, in one query.
        MySql::Recordset rs;
        const QString sql = "select db_date from calendario where db_date < ? and db_date >= ? "
                            "order by db_date desc limit 3";
        if (MySql::Esegui(0, rs, sql,
                          {fine.toString("yyyy-MM-dd"), fine.addDays(-giorniCercati).toString("yyyy-MM-dd")},
                          "nel calcolo della data limite avviso")) {
            if (rs.RecordCount() >= 3) {
                rs.Move(2);
                const QDate terzo = ValoreData(rs.Txt("db_date"));
                if (terzo.isValid())
                    return terzo.toString("yyyy-MM-dd");
            } else {
                main_prg::ScriviLog("### Non si riesce a calcolare la data_limite_avviso a causa di una tabella "
                                    "calendario senza giorni lavorativi validi sul carico: [" +
                                    carico + "]");
                return {};
            }
        }
    }
    main_prg::ScriviLog("### Non si riesce a calcolare la data_limite_avviso a causa di una data_out_carico non valida "
                        "in funzione recupera_data_out_carico sul carico: [" +
                        carico + "]");
    return {};
}

} // namespace Fuzioni

namespace main_prg {

QDateTime FileTimeInData(quint64 fileTime)
{
    static const QDateTime origine(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    return origine.addSecs(qint64(fileTime / 10000000ULL));
}

QDateTime FileTimeInData(quint32 basso, quint32 alto)
{
    return FileTimeInData((quint64(alto) << 32) | basso);
}

} // namespace main_prg
