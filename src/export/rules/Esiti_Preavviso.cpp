/*
 * Finds when a reading's prior notice was given and writes that moment into the client's record,
 * or warns that it is missing. Modes below 4 take it from `esito_preavvisi`, the others from the
 * reading's own `esito_contatto`. The notice moments and the working days sit in two static caches
 * shared by all calls and reloaded at the first record of a block, so ctx.rigaBlocco decides how
 * fresh they are. A warning goes to the log and through ctx.avvisa, and processing goes on.
 */
#include "export/rules/Esiti_Preavviso.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QSet>

namespace esportazione::regole {

namespace {

// The notice moments of one work order (and client), by sequence number; read again at the first
// record of every file, so that a new run sees the service's latest rows.
struct MomentiLavorazione {
    qint64 lavorazione = -1;
    // A lookup without client passes -1, so -2 keeps the unfilled cache from matching it.
    int ente = -2;
    QHash<qint64, QString> perSequenza;
};

MomentiLavorazione &momenti()
{
    static MomentiLavorazione m;
    return m;
}

bool primoDelFile(const ContestoRegola &ctx)
{
    // A counter of 0 counts as the first record too, so both caches are then reloaded at every
    // call.
    return ctx.rigaBlocco <= 1;
}

void caricaMomenti(const ContestoRegola &ctx, qint64 lavorazione, int ente)
{
    MomentiLavorazione &m = momenti();
    if (!primoDelFile(ctx) && m.lavorazione == lavorazione && m.ente == ente)
        return;
    m = {};
    QString sql = QStringLiteral("select sequenza, data_ora_effettiva from esito_preavvisi where lavorazione_id=?");
    QVariantList valori{lavorazione};
    // The -1 of a lookup without client leaves the query on the work order alone.
    if (ente >= 0) {
        sql += QStringLiteral(" and ente_id=?");
        valori << ente;
    }
    MySql::Recordset rs =
        LeggiPerRecord(1, sql + QStringLiteral(" order by id"), valori, QStringLiteral("esiti dei preavvisi"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 sequenza = rs.Txt(QStringLiteral("sequenza")).toLongLong();
        if (!m.perSequenza.contains(sequenza)) // the first row of a reading is the one that counts
            m.perSequenza.insert(sequenza, rs.Txt(QStringLiteral("data_ora_effettiva")));
    }
    // The key is set only when all rows are in, so a load broken off halfway does not pass for a
    // complete one.
    m.lavorazione = lavorazione;
    m.ente = ente;
}

QSet<QDate> &giorniLavorativi()
{
    static QSet<QDate> giorni;
    return giorni;
}

QString identificaLettura(const ContestoRegola &ctx)
{
    return ctx.lettura[QStringLiteral("Progressivo")] + " con sequenza: " + ctx.lettura[QStringLiteral("sequenza")];
}

} // namespace

std::optional<QString> MomentoPreavviso(const ContestoRegola &ctx, bool conEnte)
{
    const RecordLettura &l = ctx.lettura;
    int ente = -1;
    if (conEnte) {
        // Appalto_id is used as an index into the contract table: with 50 entries, 1 to 49 are
        // looked up, while 0, a negative number or 50 falls back on the contract of the context.
        const qint64 appalto = l.Intero(QStringLiteral("Appalto_id"));
        ente = appalto > 0 && appalto < qint64(Fuzioni::TabellaAppalti.size())
                   ? Fuzioni::TabellaAppalti[size_t(appalto)].ente_id
                   : ctx.appalto.ente_id;
    }
    caricaMomenti(ctx, l.Intero(QStringLiteral("Lavorazione_id")), ente);
    const auto &per = momenti().perSequenza;
    const auto it = per.constFind(l.Intero(QStringLiteral("sequenza")));
    // No row gives no value, whereas a row with an empty moment gives an empty text; the callers
    // warn differently about the two.
    if (it == per.constEnd())
        return std::nullopt;
    return *it;
}

QString GiornoDelMomento(const QString &momento)
{
    // "2024-03-05 14:30:00" gives "05", "03" and "2024", hence "05/03/2024".
    const QString giorno =
        momento.mid(8, 2) + QLatin1Char('/') + momento.mid(5, 2) + QLatin1Char('/') + momento.left(4);
    return Fuzioni::IsData(giorno) ? giorno : QString();
}

std::optional<QDate> TerzoGiornoLavorativoPrima(const ContestoRegola &ctx, const QDate &lettura)
{
    QSet<QDate> &giorni = giorniLavorativi();
    // An empty set is loaded again at every call, even in the middle of a file.
    if (primoDelFile(ctx) || giorni.isEmpty()) {
        giorni.clear();
        MySql::Recordset rs = LeggiPerRecord(0, QStringLiteral("select db_date from calendario"), {},
                                             QStringLiteral("giorni lavorativi"));
        for (; !rs.Eof(); rs.MoveNext())
            giorni.insert(Fuzioni::ValoreData(rs.Txt(QStringLiteral("db_date"))));
    }
    // The step back comes before the test, so the reading's own day never counts. With Monday to
    // Friday in the calendar, a reading on Monday 11 March 2024 passes over Sunday and Saturday,
    // counts the 8th, 7th and 6th, and returns Wednesday 6 March.
    QDate giorno = lettura;
    int trovati = 0;
    for (int provati = 0; trovati < 3 && provati < 200; ++provati) {
        giorno = giorno.addDays(-1);
        if (giorni.contains(giorno))
            ++trovati;
    }
    if (trovati < 3)
        return std::nullopt;
    return giorno;
}

QString ContattoPreavvisoSegnaposto()
{
    // A setting made only of blanks counts as none.
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, QStringLiteral("PARAMETRI"),
                                       QStringLiteral("email_preavviso_tulb"), QString())
        .trimmed();
}

void PreavvisoMancante(ContestoRegola &ctx, const QString &inizio, const QString &testoLog)
{
    main_prg::ScriviLog(testoLog + identificaLettura(ctx));
    ctx.avvisa(inizio + "\r\nsu lavorazione con progressivo:: " + identificaLettura(ctx) +
                   "\r\nLa procedura di spedizione prosegue ma non inviate il file all'ente, verificare la causa "
                   "della mancanza del preavviso obbligatorio.\r\nContattare l'assistenza",
               true);
}

void DataPreavvisoMancante(ContestoRegola &ctx, const QString &inizio)
{
    main_prg::ScriviLog(inizio + identificaLettura(ctx));
    ctx.avvisa(inizio + identificaLettura(ctx) +
                   "\r\nLa procedura di spedizione prosegue ma non inviate il file all'ente, verificare la causa "
                   "della mancanza dei dati sul preavviso obbligatorio. \r\nContattare l'assistenza",
               true);
}

// The moment "2024-03-05 14:30:00" is written as "05-03-2024 14:30": the day is reordered, the
// time is cut from position 11 and the seconds are dropped. Either warning leaves `campoData`
// untouched.
void DataDalServizio(ContestoRegola &ctx, RecordDelimitato &s, const QString &campoData)
{
    if (const std::optional<QString> momento = MomentoPreavviso(ctx, true)) {
        const QString giorno = GiornoDelMomento(*momento);
        if (giorno.isEmpty())
            DataPreavvisoMancante(ctx, DataMancante609);
        else
            s.Set(campoData,
                  QString(giorno).replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') + momento->mid(11, 5));
    } else {
        PreavvisoMancante(ctx, Mancante609, LogMancante609Sequenza);
    }
}

void PreavvisoObbligatorio(ContestoRegola &ctx, RecordDelimitato &s, const QString &campoData,
                           const ModiPreavviso &modi)
{
    const RecordLettura &l = ctx.lettura;
    const QString modo = l[QStringLiteral("modalita_preavviso")];
    const double m = Fuzioni::ValoreNumerico(modo);
    // Written as a negation so that a not-a-number value would count as missing too. The early
    // return also leaves "NEW_modalita_preavviso" unwritten.
    if (!(m > 0)) {
        PreavvisoMancante(ctx, Mancante609,
                          QStringLiteral("PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: "));
        return;
    }
    auto conTrattini = [](QString t) { return t.replace(QLatin1Char('/'), QLatin1Char('-')); };
    if (m < 4) {
        DataDalServizio(ctx, s, campoData);
    } else {
        // This text already has the day first, so "05/03/2024 14:30" only needs its slashes turned
        // into dashes. The blank test comes before the date test to tell a notice that is missing
        // from one without a usable date.
        const QString esito = l[QStringLiteral("esito_contatto")];
        if (Fuzioni::Trim(esito).isEmpty())
            PreavvisoMancante(ctx, QStringLiteral("PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE "),
                              QStringLiteral("PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su lavorazione "
                                             "con progressivo: "));
        else if (!Fuzioni::IsData(esito.left(10)))
            DataPreavvisoMancante(ctx, DataCartaceoMancante609);
        else
            s.Set(campoData, conTrattini(esito.left(10)) + QLatin1Char(' ') + esito.mid(11, 5));
    }
    // The word depends on the exact text of the mode, not on its number: mode 5 follows the paper
    // path above but gets an empty word. The word is written even when the date was warned about.
    const char *parola = modo == u"1"   ? modi.sms
                         : modo == u"2" ? modi.posta
                         : modo == u"3" ? modi.telefono
                         : modo == u"4" ? modi.carta
                                        : "";
    s.Set(QStringLiteral("NEW_modalita_preavviso"), QLatin1String(parola));
}

} // namespace esportazione::regole
