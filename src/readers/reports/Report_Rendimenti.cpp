/*
 * Builds the readers' output tables: counts per day, month, hour or replaced meter. Each report
 * composes a grouped statement from the caller's reader condition and the period, opens it through
 * ApriReport and turns the sorted rows into a TabellaReport. Where one table row gathers several
 * result rows, the code detects a change of reader or work order between neighbours, so the order
 * by clauses are part of the logic. The reader condition is inserted as given, so its column names
 * must resolve against the alias, or lack of one, that each statement uses.
 */
#include "readers/reports/Report_Rendimenti.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QHash>

namespace letturisti {

namespace {

const QStringList &MesiReport()
{
    static const QStringList m{"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                               "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    return m;
}

// The control character between the parts keeps different triples apart: without it "1","23" and
// "12","3" would join into the same key.
QString chiaveTerna(const QString &a, const QString &b, const QString &c)
{
    return a + '\x1f' + b + '\x1f' + c;
}

// The notes of each reader, work order and day among the period's readings: "3 - 12, 1 - 40".
bool dettaglioNote(const CondizioneSql &letturisti, const PeriodoReport &p, QHash<QString, QString> &dettaglio)
{
    // The day must be the same expression the main report selects, because its raw text is part of
    // the key under which the detail is looked up.
    const QString chiave = ChiaveDataLettura("le.");
    CondizioneSql sql{"select le.terminale, le.lavorazione_id, " + chiave +
                          " as giorno, le.segn1, count(*) as totale from letture le where ",
                      {}};
    sql += letturisti;
    // The detail counts every note in the first field, whatever the reading's state.
    sql += " and le.segn1 <> '0' and le.segn1 <> '' and ";
    sql += CondizionePeriodo(chiave, p, false);
    sql += " group by le.terminale, le.lavorazione_id, " + chiave +
           ", le.segn1 order by le.terminale, "
           "le.lavorazione_id, " +
           chiave + ", le.segn1";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "RendimentoGiornalieroPerLavorazione"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (NumeroCampo(rs, "totale") <= 0)
            continue;
        // The reference creates an empty text at the first note of a reader, work order and day;
        // later notes of the same triple are appended to it, in the order of the note codes.
        QString &d = dettaglio[chiaveTerna(rs.TxtNum("terminale"), rs.TxtNum("lavorazione_id"), rs.Txt("giorno"))];
        if (!d.isEmpty())
            d += ", ";
        d += rs.TxtNum("totale") + " - " + rs.Txt("segn1");
    }
    return true;
}

// Seconds of a span "HH:MM:SS" (hours of any width); 0 for none.
qint64 secondiSpan(const QString &span)
{
    // Text with fewer than three parts, an empty one included, counts as no time.
    const QStringList p = span.trimmed().split(':');
    if (p.size() < 3)
        return 0;
    bool ok1 = false, ok2 = false, ok3 = false;
    // Only two characters of the seconds are read, so a fraction after them is dropped. "08:30:15"
    // gives 28800 + 1800 + 15 = 30615.
    const qint64 h = p[0].toLongLong(&ok1), m = p[1].toLongLong(&ok2), s = p[2].left(2).toLongLong(&ok3);
    return ok1 && ok2 && ok3 ? h * 3600 + m * 60 + s : 0;
}

QString nomeMese(const QString &mese)
{
    static const QStringList nomi{"GENNAIO", "FEBBRAIO", "MARZO",     "APRILE",  "MAGGIO",   "GIUGNO",
                                  "LUGLIO",  "AGOSTO",   "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};
    bool ok = false;
    // "03" becomes 3 and picks index 2, MARZO; the range check keeps 0 and 13 away from the list.
    const int m = mese.toInt(&ok);
    // A month that is no month keeps its text.
    return ok && m >= 1 && m <= 12 ? nomi[m - 1] : mese;
}

// The readings and cards of one table per reader, day and hour.
CondizioneSql oreDiTabella(const QString &tabella, int fonte, const CondizioneSql &letturisti, const PeriodoReport &p)
{
    // A reading counts as done only when its value is neither null nor blank.
    const QString conValore = "if(lettura is null, '', trim(lettura))<>''";
    // The substitutes "99:99:99" and "00:00:00" keep rows without a value from winning the min or
    // the max over a real time. The source number is selected so that the caller can sort archived
    // and current rows apart. A record can count both in LETTE and in CARTOLINE, since the two
    // sums test different fields.
    CondizioneSql sql{"select " + QString::number(fonte) + " as fonte, " + GiornoEffettivo({}) + " as data, min(IF(" +
                          conValore + ",ora_lettura,'99:99:99')) as ORA_MIN, max(IF(" + conValore +
                          ",ora_lettura,'00:00:00')) as ORA_MAX, substr(ora_lettura, 1, 2) as ORA, "
                          "terminale, sum(if(" +
                          conValore +
                          ", 1, 0)) as LETTE, sum(if(segn1='11' or segn2='11' "
                          "or segn3='11', 1, 0)) as CARTOLINE, " +
                          ChiaveDataEffettiva({}) + " as chiave from " + tabella + " where ",
                      {}};
    sql += letturisti;
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva({}), p, true);
    // Grouping by the first two characters of the time makes one row per hour in which the reader
    // has records; hours without any do not appear.
    sql += " and stato in ('LET','SPE') group by terminale, " + GiornoEffettivo({}) + ", substr(ora_lettura, 1, 2)";
    return sql;
}

// Only the first hour of a reader's day keeps its start, only the last its end.
void inizioEFineGiornata(TabellaReport &t)
{
    // Works on runs of neighbouring rows with the same reader and date, so the rows must already
    // be sorted. For the hours 08, 09 and 10 of one day, 08 keeps its start, 10 keeps its end and
    // 09 loses both; a day with a single hour keeps both.
    for (int i = 0; i < t.righe.size();) {
        int j = i;
        while (j + 1 < t.righe.size() && t.righe[j + 1][0] == t.righe[i][0] && t.righe[j + 1][2] == t.righe[i][2])
            ++j;
        for (int k = i; k <= j; ++k) {
            if (k != i)
                t.righe[k][3].clear();
            if (k != j)
                t.righe[k][5].clear();
        }
        i = j + 1;
    }
}

} // namespace

EsitoReport RendimentoGiornalieroPerLavorazione(const CondizioneSql &letturisti, const PeriodoReport &p, bool dettaglio)
{
    // A reversed period would give the loop below no day at all, and so a table without day
    // columns.
    if (p.fine < p.inizio)
        return Rifiuto(PeriodoRovesciato("Orario lavorativo Letturista"));
    const QString chiave = ChiaveDataLettura("le.");
    CondizioneSql sql{"select le.terminale, " + NomeLetturistaSede("le.") +
                          " as nome_letturista, le.lavorazione_id, w.lavorazione_nome, le.progressivo, " + chiave +
                          " as giorno, count(*) as num_letture from letture as le left join " +
                          TabellaMain("lavorazione") +
                          " w on w.lavorazione_id = le.lavorazione_id where le.stato IN ('LET','SPE') and ",
                      {SedeCorrente()}};
    sql += letturisti;
    sql += " and ";
    sql += CondizionePeriodo(chiave, p, false);
    sql +=
        " group by le.terminale, le.lavorazione_id, " + chiave + " order by le.terminale, le.lavorazione_id, " + chiave;
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "RendimentoGiornalieroPerLavorazione", NessunDato()); !e.ok)
        return Rifiuto(e);
    QHash<QString, QString> note;
    if (dettaglio && !dettaglioNote(letturisti, p, note))
        return Rifiuto(GiaSegnalato());

    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"ID Letturista", "Nome Letturista", "ID Lavorazione", "Nome Lavorazione"};
    QHash<QString, int> colonna;
    // One column per calendar day, both ends included, whether or not anyone worked: 01/03 to
    // 03/03 gives columns 4, 5 and 6. The text of the day is the key by which the counts find
    // their column.
    for (QDate d = p.inizio; d <= p.fine; d = d.addDays(1)) {
        const QString g = d.toString("dd/MM/yyyy");
        colonna.insert(g, int(t.intestazione.size()));
        t.chiavi.insert(int(t.intestazione.size()), g);
        t.intestazione << g;
    }
    // As long as the heading, so a column number indexes it directly; the first four entries stay
    // unused.
    QList<qint64> totali(t.intestazione.size(), 0);
    QString terminalePrec, lavorazionePrec;
    // The first row needs its own flag: an empty reader and work order would equal the initial
    // empty strings, and no table row would exist to receive the count.
    for (bool primo = true; !rs.Eof(); rs.MoveNext(), primo = false) {
        const QString terminale = rs.TxtNum("terminale"), lavorazione = rs.TxtNum("lavorazione_id");
        if (primo || terminale != terminalePrec || lavorazione != lavorazionePrec) {
            QStringList riga{terminale, rs.Txt("nome_letturista"), rs.Txt("progressivo"), rs.Txt("lavorazione_nome")};
            // The row gets its full width at once, because the counts are written by column number
            // and days without readings must stay blank.
            while (riga.size() < t.intestazione.size())
                riga << QString();
            t.righe << riga;
        }
        terminalePrec = terminale;
        lavorazionePrec = lavorazione;
        const auto c = colonna.constFind(GiornoDaChiave(rs.Txt("giorno")));
        // A date in another form finds no day: its count is not shown.
        if (c == colonna.constEnd())
            continue;
        const qint64 n = NumeroCampo(rs, "num_letture");
        const QString d = note.value(chiaveTerna(terminale, lavorazione, rs.Txt("giorno")));
        // A day with 25 readings and noted ones among them reads "25 di cui 3 - 12, 1 - 40": three
        // with note 12 and one with note 40.
        t.righe.last()[*c] = d.isEmpty() ? QString::number(n) : QString::number(n) + " di cui " + d;
        totali[*c] += n;
    }
    QStringList totale{{}, {}, {}, "Totale per giorno"};
    for (int c = 4; c < t.intestazione.size(); ++c)
        totale << QString::number(totali[c]);
    t.righe << totale;
    // Taken after the total is appended, so it is one more than that row's index in righe; the
    // areas count the heading as row 0.
    const int rigaTotale = int(t.righe.size()), ultima = int(t.intestazione.size()) - 1;
    t.aree << AreaReport{rigaTotale, 3, rigaTotale, ultima, Rosso, false}
           << AreaReport{rigaTotale, 0, rigaTotale, ultima, 0, true};
    for (int c = 0; c <= ultima; ++c)
        t.larghezze.insert(c, c >= 1 && c <= 3 ? 2400 : 1400);
    t.intestazioneGrassetto = true;
    return r;
}

EsitoReport RiepilogoGiorniPerMese(const CondizioneSql &letturisti, const PeriodoReport &p)
{
    // The inner statement reduces the readings to one row per reader and day, and the outer one
    // counts those rows by month. Three days in March and two in April give m3 = 3 and m4 = 2,
    // however many readings each day holds.
    const QString giorno = GiornoEffettivo("le.");
    CondizioneSql interna{"select le.terminale, lt.letturista_nome, le.data_lettura from letture le join " +
                              TabellaMain("letturista") +
                              " lt on le.terminale = lt.letturista_numero and lt.letturista_sede_id = ? where ",
                          {SedeCorrente()}};
    interna += letturisti;
    interna += " and ";
    interna += CondizionePeriodo(ChiaveDataEffettiva("le."), p, true);
    interna += " and le.stato in ('LET','SPE') group by le.terminale, " + giorno;
    // The month is tested without the year, so in a period over several years the same month of
    // each year adds up in one column.
    CondizioneSql sql{"select t.terminale, t.letturista_nome", {}};
    for (int m = 1; m <= 12; ++m)
        // The month of the reading date, whichever separator it is written with.
        sql += ", sum(if(substr(t.data_lettura, 4, 2)='" + QString::number(m).rightJustified(2, '0') + "',1,0)) as m" +
               QString::number(m);
    sql += " from ( ";
    // The outer select binds no value of its own, so the values of the inner one, starting with
    // the site, are the only ones.
    sql += interna;
    sql += ") as t group by t.terminale order by t.terminale";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "RiepilogoGiorniPerMese", NessunDato()); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = QStringList{"ID letturista", "Nome letturista"} + MesiReport();
    QList<qint64> totali(12, 0);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga{rs.TxtNum("terminale"), rs.Txt("letturista_nome")};
        // The aliases m1 to m12 run from 1 and the totals from 0, hence the shift by one.
        for (int m = 1; m <= 12; ++m) {
            const qint64 n = NumeroCampo(rs, "m" + QString::number(m));
            totali[m - 1] += n;
            riga << QString::number(n);
        }
        t.righe << riga;
    }
    QStringList totale{{}, "Totale giorni"};
    for (qint64 n : totali)
        totale << QString::number(n);
    t.righe << totale;
    t.aree << AreaReport{int(t.righe.size()), 1, int(t.righe.size()), 13, Rosso, false};
    t.larghezze = {{0, 1400}, {1, 3900}, {2, 1400}, {3, 1400}};
    for (int c = 4; c <= 13; ++c)
        t.larghezze.insert(c, 1600);
    t.intestazioneGrassetto = true;
    return r;
}

EsitoReport RiepilogoGiorniEOreLavorate(const CondizioneSql &letturisti, const PeriodoReport &p)
{
    const QString giorno = GiornoEffettivo("le.");
    // The time worked in a day is the span from its first to its last reading, pauses included. A
    // day with a single reading gives a zero span but still counts as a day worked.
    CondizioneSql sql{"select le.terminale, lt.letturista_nome, le.data_lettura, le.data_reale_lettura, "
                      "cast(timediff(max(le.ora_lettura), min(le.ora_lettura)) as char) as ore_lavorate from "
                      "letture le join " +
                          TabellaMain("letturista") +
                          " lt on le.terminale = lt.letturista_numero and lt.letturista_sede_id = ? where ",
                      {SedeCorrente()}};
    sql += letturisti;
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva("le."), p, true);
    sql += " and le.stato in ('LET','SPE') group by le.terminale, " + giorno + " order by le.terminale, " + giorno;
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "RiepilogoGiorniEOreLavorate", NessunDato()); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"ID letturista", "Nome letturista", "da data", "a data", "Giorni lavorati", "Ore lavorate"};
    // These are the limits of the requested period, the same in every row, not the reader's own
    // first and last day.
    const QString da = GiornoDaChiave(p.da), a = GiornoDaChiave(p.a);
    QString terminale, nome;
    qint64 giorni = 0, secondi = 0;
    // Seconds are added up over all the days and cut to whole hours only here: 07:30 and 08:30
    // give 57600 seconds, so 16 hours, where cutting each day would give 15.
    auto chiudi = [&] {
        t.righe << QStringList{terminale, nome, da, a, QString::number(giorni), QString::number(secondi / 3600)};
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString numero = rs.TxtNum("terminale");
        // The day count is still zero at the first row, which keeps an empty reader from being
        // written before any data.
        if (giorni > 0 && numero != terminale) {
            chiudi();
            giorni = secondi = 0;
        }
        ++giorni;
        secondi += secondiSpan(rs.Txt("ore_lavorate"));
        terminale = numero;
        nome = rs.Txt("letturista_nome");
    }
    // The loop writes a reader only when the next one appears, so the last has to be written here.
    chiudi();
    t.larghezze = {{0, 1400}, {1, 3900}, {2, 1400}, {3, 1400}, {4, 1600}, {5, 1600}};
    t.intestazioneGrassetto = true;
    t.altezzaRighe = 500;
    return r;
}

EsitoReport RendimentiGiornalieriPerOra(const CondizioneSql &letturisti, const PeriodoReport &p, bool archivio)
{
    CondizioneSql sql{"select * from (", {}};
    // The archive is a second select of the same shape, added in front; the source number, 0 or 1,
    // keeps its rows ahead of the current ones.
    if (archivio) {
        sql += oreDiTabella("letture_archivio", 0, letturisti, p);
        sql += " union all ";
    }
    sql += oreDiTabella("letture", 1, letturisti, p);
    // The source comes first and the hour last, so within a source the hours of a reader's day are
    // neighbours, as inizioEFineGiornata needs.
    sql += ") as t order by fonte, terminale, chiave asc, ORA";
    MySql::Recordset rs;
    if (const esiti::Esito e =
            ApriReport(sql, rs, "RendimentiGiornalieriPerOra", NonHannoLavorato(TitoloRendimentiOra));
        !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"Terminale", "Letturista", "Data", "Ora IN", "Ora", "Ora FIN", "Lette   ", "Cartoline   "};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString terminale = rs.TxtNum("terminale");
        t.righe << QStringList{terminale,          NomeLetturista(terminale), rs.Txt("data").replace('-', '/'),
                               rs.Txt("ORA_MIN"),  rs.Txt("ORA") + ":00",     rs.Txt("ORA_MAX"),
                               rs.TxtNum("LETTE"), rs.TxtNum("CARTOLINE")};
    }
    // Must follow the filling of the table, since whether an hour is the last of its day shows
    // only from the row after it.
    inizioEFineGiornata(t);
    t.larghezze = {{0, 600}, {1, 3900}, {2, 1200}, {3, 1200}, {4, 600}, {5, 1200}, {6, 900}, {7, 900}};
    return r;
}

EsitoReport RendimentiOrariLetturisti(const CondizioneSql &letturisti, const PeriodoReport &p)
{
    // The hourly report over the current readings alone, without the archive.
    return RendimentiGiornalieriPerOra(letturisti, p, false);
}

EsitoReport SostituzioneContatori(const CondizioneSql &letturisti, const PeriodoReport &anno)
{
    // Month and year are cut from the date by position: characters 4 and 5, and 7 to 10, as in
    // "15/03/2024".
    CondizioneSql sql{"select terminale, substring(data_lettura, 7, 4) as anno, substring(data_lettura, 4, 2) as "
                      "mese, acc, count(terminale) as Tot from letture where ",
                      {}};
    // With no reader selected every reader counts.
    if (!letturisti.Vuota()) {
        // The "and" belongs to the reader condition and is added only with it; otherwise the where
        // clause would begin with "and".
        sql += letturisti;
        sql += " and ";
    }
    sql += CondizionePeriodo(ChiaveDataLettura({}), anno, false);
    // Only records that carry a new meter's reading count as replacements; a null one is treated
    // as empty. The two-digit month sorts correctly as text, and nomeMese turns it into a name
    // only after the sort.
    sql += " and periodicita='Y' and if(lettura_nuova is null, '', lettura_nuova)<>'' group by terminale, "
           "substring(data_lettura, 7, 4), substring(data_lettura, 4, 2), acc order by terminale, anno, mese, acc";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "SostituzioneContatori", NonHannoLavorato(TitoloSostituzioni));
        !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"Terminale", "Lettuista", "Anno", "Mese", "Acc", "Sostituzioni Eseguite"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString terminale = rs.TxtNum("terminale");
        t.righe << QStringList{terminale,     NomeLetturista(terminale), rs.Txt("anno"), nomeMese(rs.Txt("mese")),
                               rs.Txt("acc"), rs.TxtNum("Tot")};
    }
    t.larghezze = {{0, 1000}, {1, 3900}, {2, 600}, {3, 1200}, {4, 600}, {5, 2000}};
    return r;
}

} // namespace letturisti
