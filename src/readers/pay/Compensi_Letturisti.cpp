#include "readers/pay/Compensi_Letturisti.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QRegularExpression>
#include <cmath>

namespace letturisti {

namespace {

// The paid types: the heading of the count, the count columns added up, the heading of the pay.
struct TipoPagato {
    int tipo;
    QString conteggio;
    QStringList colonne;
    QString compenso;
};

const QList<TipoPagato> &TipiPagati()
{
    static const QList<TipoPagato> t{
        {1, "L Gas sem A", {"A_A_L_G"}, "C Gas sem A"},
        {2, "L Gas sem N", {"A_N_L_G"}, "C Gas sem N"},
        {3, "L Gas mens + volture", {"M_T_L_G", "V_T_L_G"}, "C Gas mens + volture"},
        {4, "L Gas switch", {"S_T_L_G"}, "C Gas switch"},
        {5, "L Acqua sem + mensili", {"M_T_L_A", "A_T_L_A"}, "C Acqua sem + mensili"},
    };
    return t;
}

constexpr int PrimaCompenso = 7, ColonnaTotale = 12;

qint64 centesimiDi(const QVariant &v)
{
    bool ok = false;
    const double d = Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(v), &ok);
    return ok ? qint64(std::llround(d * 100)) : 0;
}

// The rates of the listed terminals, type by type in reading order: term -> type -> cents.
bool tariffe(const QList<RigaConteggio> &righe, QHash<QString, QList<QPair<int, qint64>>> &out)
{
    QList<qint64> terminali;
    for (const RigaConteggio &r : righe)
        if (Fuzioni::IsIntero(r.terminale))
            terminali << r.terminale.toLongLong();
    if (terminali.isEmpty())
        return true;
    CondizioneSql sql{"select term, tipologia_compenso, compenso from compensi where ", {}};
    sql += CondizioneLista(" term in (", terminali);
    sql += " order by term, tipologia_compenso, id";
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql.testo, sql.valori, "ElaborazioneCompensi"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        out[rs.TxtNum("term")] << qMakePair(int(NumeroCampo(rs, "tipologia_compenso")), centesimiDi(rs["compenso"]));
    return true;
}

} // namespace

QString ImportoSql(qint64 centesimi)
{
    const QString segno = centesimi < 0 ? "-" : "";
    const qint64 a = std::llabs(centesimi);
    return segno + QString::number(a / 100) + "." + QString::number(a % 100).rightJustified(2, '0');
}

bool TabellaCompensi(const QList<RigaConteggio> &righe, TabellaReport &t)
{
    QHash<QString, QList<QPair<int, qint64>>> rate;
    if (!tariffe(righe, rate))
        return false;
    const QLocale locale = LocaleReport();
    t = {};
    t.intestazione = QStringList{"Term.", "Letturista"};
    for (const TipoPagato &p : TipiPagati())
        t.intestazione << p.conteggio;
    for (const TipoPagato &p : TipiPagati())
        t.intestazione << p.compenso;
    t.intestazione << "C Totale";
    for (const RigaConteggio &r : righe) {
        QStringList l(13, QString());
        l[0] = r.terminale;
        l[1] = NomeLetturista(r.terminale);
        QList<qint64> conteggi;
        for (const TipoPagato &p : TipiPagati()) {
            qint64 n = 0;
            for (const QString &c : p.colonne)
                n += r.Valore(c);
            conteggi << n;
            l[2 + conteggi.size() - 1] = QString::number(n);
        }
        const auto terminale = rate.constFind(r.terminale);
        if (terminale != rate.constEnd() && !terminale->isEmpty()) {
            // A type met twice is written twice: the last rate read wins; a type not met shows "0".
            QList<qint64> pagati(5, 0);
            for (const auto &[tipo, centesimi] : *terminale)
                if (tipo >= 1 && tipo <= 5) {
                    pagati[tipo - 1] = conteggi[tipo - 1] * centesimi;
                    l[PrimaCompenso + tipo - 1] = FormatoFisso(double(pagati[tipo - 1]) / 100.0, locale);
                }
            qint64 totale = 0;
            for (int i = 0; i < 5; ++i) {
                if (l[PrimaCompenso + i].isEmpty())
                    l[PrimaCompenso + i] = "0";
                totale += pagati[i];
            }
            l[ColonnaTotale] = FormatoFisso(double(totale) / 100.0, locale);
        }
        t.righe << l;
    }
    t.larghezze.insert(0, 600);
    t.larghezze.insert(1, 2000);
    for (int c = 2; c <= ColonnaTotale; ++c)
        t.larghezze.insert(c, 900);
    return true;
}

bool LeggiImporto(const QString &testo, qint64 &centesimi)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,8})(?:[.,](\\d{1,2}))?$"));
    const QRegularExpressionMatch m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return false;
    const QString decimali = m.captured(2).leftJustified(2, '0');
    centesimi = m.captured(1).toLongLong() * 100 + decimali.toLongLong();
    return true;
}

bool TipologieCompensi(QList<TipologiaCompenso> &out)
{
    out.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select * from tipologia_compensi order by id", {}, "TimerApertura_Timer"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        out << TipologiaCompenso{rs.TxtNum("id"), rs.Txt("tipologia")};
    return true;
}

QString TipoDaVoce(const QString &voce)
{
    return voce.section('-', 0, 0).trimmed();
}

bool CompensiTerminale(const QString &terminale, QList<Compenso> &out)
{
    out.clear();
    const QLocale locale = LocaleReport();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "SELECT c.id, c.term, t.tipologia, c.compenso FROM `compensi` c inner join tipologia_compensi "
                       "as t on c.tipologia_compenso = t.id where term = ? order by c.id",
                       {terminale.trimmed().toLongLong()}, "AGGIORNA_GRIGLIA"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        out << Compenso{rs.TxtNum("id"), rs.TxtNum("term"), rs.Txt("tipologia"),
                        FormatoFisso(double(centesimiDi(rs["compenso"])) / 100.0, locale)};
    return true;
}

esiti::Esito VerificaCompenso(const QString &voceTipo, const QString &importo, qint64 &centesimi)
{
    if (!Fuzioni::IsIntero(TipoDaVoce(voceTipo)) || importo.trimmed().isEmpty())
        return esiti::Esito::Errore("", "", "Inserire la tipologia e l'importo");
    if (!LeggiImporto(importo, centesimi))
        return esiti::Esito::Errore("!", "Compensi letturisti",
                                    "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)");
    return esiti::Esito::Riuscito();
}

bool AggiungiCompenso(const QString &terminale, const QString &tipo, qint64 centesimi)
{
    // In a transaction of its own: a rate whose id cannot be read back after its insert is not kept,
    // so that "not saved" is never said over a stored rate.
    return MySql::InTransazione(0, [&] {
        return MySql::Esegui(0, "insert into compensi (term,tipologia_compenso, compenso) values (?, ?, ?)",
                             {terminale.trimmed().toLongLong(), tipo.toLongLong(), ImportoSql(centesimi).toDouble()},
                             "cCompenso_Click");
    });
}

int ImpostaCompensoPerTutti(const QString &tipo, qint64 centesimi)
{
    const QString attivi = "select distinct letturista_numero from letturista where letturista_attivo = 1";
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, attivi + " order by letturista_numero", {}, "Command1_Click"))
        return -1;
    if (rs.RecordCount() == 0)
        return 0;
    MySql::Transazione tr(0);
    if (!tr.Ok())
        return -1;
    // One statement each for all the readers, so that no reader is left half-done.
    if (!MySql::Esegui(0, "delete from compensi where tipologia_compenso = ? and term in (" + attivi + ")",
                       {tipo.toLongLong()}, "Command1_Click"))
        return -1;
    if (!MySql::Esegui(0,
                       "insert into compensi (term, tipologia_compenso, compenso) select letturista_numero, ?, ? "
                       "from (" +
                           attivi + ") a order by letturista_numero",
                       {tipo.toLongLong(), ImportoSql(centesimi).toDouble()}, "Command1_Click"))
        return -1;
    if (!tr.Commit())
        return -1;
    return rs.RecordCount();
}

platform::Outcome EliminaCompenso(const QString &id)
{
    return MySql::Esegui(0, "delete from compensi where id=?", {id.trimmed().toLongLong()}, "Griglia_DblClick");
}

platform::Outcome ModificaCompenso(const QString &id, qint64 centesimi)
{
    return MySql::Esegui(0, "update compensi set compenso=? where id=?",
                         {ImportoSql(centesimi).toDouble(), id.trimmed().toLongLong()}, "Griglia_DblClick");
}

} // namespace letturisti
