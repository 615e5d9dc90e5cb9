/*
 * Makes two reports from the same query: one row per reading, or one row per run of readings by
 * the same reader, day and client. `letture` fetches the sorted rows, and `perLetturista` walks
 * them in the order in which the readers were selected, placing the recordset on each row before
 * calling the report's own body. The bodies therefore read their values from the shared recordset
 * rather than from arguments. Both reports put the title in the grid's header and the column
 * headings in a data row.
 */
#include "readers/reports/Report_Trumela.h"

#include "readers/reports/Fuzioni_Enti.h"
#include "readers/reports/Report_Tempi.h"
#include "startup/MySql.h"

#include <QHash>
#include <QSet>

namespace letturisti {

namespace {

const QString TitoloEsploso = QStringLiteral("REPORT GIORNO ESPLOSO  START/STOP E PRODUTTIVITA'");
const QString TitoloStartStop = QStringLiteral("REPORT START/STOP - SOMMA H LAV -  PRODUTTIVITA'");

// The selected readers' readings read or shipped in the period, in one statement: by reader, day,
// time of reading (as a time, so that 9:05 comes before 10:00) and client.
esiti::Esito letture(const QList<LetturistaScelto> &letturisti, const PeriodoReport &p, MySql::Recordset &rs)
{
    // The reader and period conditions are appended in the order of their text, so their values
    // match the marks. The final `id` in the sort keeps equal times in a fixed order.
    QStringList numeri;
    for (const LetturistaScelto &l : letturisti)
        numeri << l.numero;
    CondizioneSql sql{"select terminale, data_lettura, ora_lettura, ora_inizio, segn1, lettura, lettura_eseguita, "
                      "data_reale_lettura, codice_ente, indirizzo, civico, comune, latitudine, longitudine from "
                      "letture where stato in ('LET','SPE') and ",
                      {}};
    sql += ListaLetturistiSelezionati(numeri, " terminale in (");
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva(""), p, true);
    sql += " order by terminale, " + ChiaveDataEffettiva("") + " asc, TIME(ora_lettura) asc, codice_ente, id";
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "ProduttivitaOperatorePeriodo"))
        return GiaSegnalato();
    return esiti::Esito::Riuscito();
}

// The rows of each terminal, by position in the recordset.
QHash<qint64, QList<int>> perTerminale(MySql::Recordset &rs)
{
    QHash<qint64, QList<int>> righe;
    // Positions are collected in recordset order, so each reader's list keeps the sort by day and
    // time.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe[NumeroCampo(rs, "terminale")] << rs.AbsolutePosition();
    return righe;
}

// A reader's rows in the order of the selection; a reader whose number is no whole number has none.
template <class F> void perLetturista(const QList<LetturistaScelto> &letturisti, MySql::Recordset &rs, F corpo)
{
    // Grouping by number lets a selected "007" find terminal 7, and lets the selection's order
    // differ from the query's. A reader selected twice gets the same rows twice.
    const QHash<qint64, QList<int>> righe = perTerminale(rs);
    for (const LetturistaScelto &l : letturisti) {
        bool intero = false;
        const qint64 n = l.numero.trimmed().toLongLong(&intero);
        if (!intero)
            continue;
        const QList<int> posizioni = righe.value(n);
        for (qsizetype i = 0; i < posizioni.size(); ++i) {
            // The body reads the current row, so the move has to come first. The flag is true on
            // the reader's first row alone.
            rs.Move(posizioni[i]);
            corpo(l, i == 0);
        }
    }
}

QString giornoEffettivo(const MySql::Recordset &rs)
{
    // The real reading date wins over the recorded one when present.
    const QString reale = rs.Txt("data_reale_lettura");
    return reale.isEmpty() ? rs.Txt("data_lettura") : reale;
}

QString dieciCaratteri(const QString &testo)
{
    // Cuts without rounding: "45.123456789" becomes "45.1234567".
    return testo.left(10).trimmed();
}

bool eseguita(const MySql::Recordset &rs)
{
    // Both are needed: the 'E' mark and a reading that is not empty.
    return rs.Txt("lettura_eseguita") == "E" && !rs.Txt("lettura").isEmpty();
}

// The activity time between two times of day; nothing when either is not a time.
QString tempoTra(const QString &inizio, const QString &fine)
{
    // `MinutiTra` gives 0 for an unreadable time, which would be printed as a real duration of
    // nothing; the check leaves the cell empty instead.
    if (!LeggiOra(inizio) || !LeggiOra(fine))
        return {};
    return OreEMinuti(MinutiTra(inizio, fine));
}

// The title row, an empty row and the headings, bold, before the readings.
TabellaReport intestata(const QString &titolo, const QStringList &intestazioni)
{
    TabellaReport t;
    t.intestazione = {titolo};
    // The title is grid row 0, the empty row is 1 and the headings are 2, which is why the bold
    // area below names row 2.
    t.righe << QStringList{} << intestazioni;
    t.intestazioneGrassetto = true;
    t.altezzaIntestazione = 1000;
    t.larghezze.insert(0, 3000);
    t.aree << AreaReport{2, 0, 2, int(intestazioni.size()) - 1, 0, true};
    t.adattaLarghezze = true;
    return t;
}

} // namespace

QString OreEMinuti(qint64 minuti)
{
    // No padding and no limit on the hours: 125 gives "2 Ore e 5 Minuti".
    return QString::number(minuti / 60) + " Ore e " + QString::number(minuti % 60) + " Minuti";
}

EsitoReport EsplosoOperatorePeriodo(const QList<LetturistaScelto> &letturisti, const PeriodoReport &p)
{
    MySql::Recordset rs;
    if (const esiti::Esito e = letture(letturisti, p, rs); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t = intestata(TitoloEsploso,
                  {"Terminale", "Id-Ente", "Ente", "Operatore", "Data", "Ora inizio", "Ora Fine", "Tempo Attività",
                   "Latitudine", "Longitudine", "Indirizzo", "Civico", "Comune", "OK", "KO", "Causale KO"});
    // No readings is not a refusal here: the table goes out with its title and headings alone.
    if (rs.Eof())
        return r;
    // Client names and the KO causes of every client met, read once for the run.
    QSet<qint64> enti;
    // This pass leaves the recordset at its end; `perLetturista` rewinds it before collecting the
    // positions.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        enti.insert(NumeroCampo(rs, "codice_ente"));
    Fuzioni::NomiEnti nomi;
    DescrizioniNote note;
    // The names and notes must be loaded before the rows are made, and a failure of either ends
    // the report.
    if (!nomi.Carica() || !note.Carica(enti.values()))
        return Rifiuto(GiaSegnalato());
    perLetturista(letturisti, rs, [&](const LetturistaScelto &l, bool) {
        const qint64 ente = NumeroCampo(rs, "codice_ente");
        const QString inizio = rs.Txt("ora_inizio"), fine = rs.Txt("ora_lettura");
        const bool ok = eseguita(rs);
        const QString segn1 = rs.Txt("segn1");
        // OK and KO exclude each other: whatever `eseguita` does not accept is a KO with its
        // cause. The productivity report counts KO more narrowly.
        t.righe << QStringList{l.numero,
                               rs.Txt("codice_ente"),
                               nomi.Nome(ente),
                               l.nome,
                               giornoEffettivo(rs),
                               inizio,
                               fine,
                               tempoTra(inizio, fine),
                               dieciCaratteri(rs.Txt("latitudine")),
                               dieciCaratteri(rs.Txt("longitudine")),
                               rs.Txt("indirizzo"),
                               rs.Txt("civico"),
                               rs.Txt("comune"),
                               ok ? "1" : "",
                               ok ? "" : "1",
                               ok ? QString() : segn1 + " - " + note.Descrizione(ente, segn1).toUpper()};
    });
    return r;
}

EsitoReport ProduttivitaOperatorePeriodo(const QList<LetturistaScelto> &letturisti, const PeriodoReport &p)
{
    MySql::Recordset rs;
    if (const esiti::Esito e = letture(letturisti, p, rs); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t = intestata(TitoloStartStop, {"Terminale",
                                    "Id-Ente",
                                    "Ente",
                                    "Operatore",
                                    "Data",
                                    "Ora inizio",
                                    "Latitudine inizio",
                                    "Longitudine inizio",
                                    "Indirizzo iniziale",
                                    "Civico iniziale",
                                    "Comune iniziale",
                                    "Ora fine",
                                    "Latitudine finale",
                                    "Longitudine finale",
                                    "Indirizzo finale",
                                    "Civico finale",
                                    "Comune finale",
                                    "Somma ore lavorate",
                                    "Somma eseguite",
                                    "Somma KO"});
    if (rs.Eof())
        return r;
    Fuzioni::NomiEnti nomi;
    if (!nomi.Carica())
        return Rifiuto(GiaSegnalato());
    // The row in hand: its day and client, and its two counts.
    QString giorno, ente;
    // These live outside the body because they carry over from one reading to the next.
    qint64 fatte = 0, nonLette = 0;
    perLetturista(letturisti, rs, [&](const LetturistaScelto &l, bool primaDelLetturista) {
        const QString g = giornoEffettivo(rs), e = rs.Txt("codice_ente");
        // A reader's first reading, a new day or another client opens the next row.
        if (primaDelLetturista || g != giorno || e != ente) {
            giorno = g;
            ente = e;
            fatte = nonLette = 0;
            // Fills the eleven cells of the start, which later readings of the row leave alone.
            // The start is the first reading's `ora_lettura`, not its `ora_inizio`.
            t.righe << QStringList{l.numero,
                                   e,
                                   nomi.Nome(NumeroCampo(rs, "codice_ente")),
                                   l.nome,
                                   g,
                                   rs.Txt("ora_lettura"),
                                   dieciCaratteri(rs.Txt("latitudine")),
                                   dieciCaratteri(rs.Txt("longitudine")),
                                   rs.Txt("indirizzo"),
                                   rs.Txt("civico"),
                                   rs.Txt("comune")};
            // Extends the row to all twenty columns, so that cells 11 to 19 can be written by
            // index.
            t.righe.last().resize(20);
        }
        // Taken after a possible new row, because appending to the list could invalidate an
        // earlier reference.
        QStringList &riga = t.righe.last();
        const QString fine = rs.Txt("ora_lettura");
        // Each reading overwrites the end cells, so the last one of the run remains. A run with a
        // single reading has the same start and end.
        riga[11] = fine;
        riga[12] = dieciCaratteri(rs.Txt("latitudine"));
        riga[13] = dieciCaratteri(rs.Txt("longitudine"));
        riga[14] = rs.Txt("indirizzo");
        riga[15] = rs.Txt("civico");
        riga[16] = rs.Txt("comune");
        // A time that is no time leaves what the row held.
        if (const QString tempo = tempoTra(riga[5], fine); !tempo.isEmpty())
            riga[17] = tempo;
        if (eseguita(rs))
            ++fatte;
        // A KO needs the 'N' mark and an empty reading, so a row such as 'E' without a reading
        // enters neither count.
        if (rs.Txt("lettura_eseguita") == "N" && rs.Txt("lettura").isEmpty())
            ++nonLette;
        // Rewritten at every reading, so the row is complete whenever the run ends and needs no
        // closing step.
        riga[18] = QString::number(fatte);
        riga[19] = QString::number(nonLette);
    });
    return r;
}

} // namespace letturisti
