/*
 * Turns one client, an optional work order and a period into a FronteEnte, then builds the report
 * tables from it. LeggiFronteEnte must run first: it fixes the months and collects the work order
 * ids that the statements filter on. FatturazioneEnte and ConsuntiviEnte each assemble one SQL
 * statement, run it through ApriReport and copy the rows into a TabellaReport, adding totals in
 * memory. Two static tables, ColonneEnte and Consuntivi, drive both the SQL aliases and the
 * headings, so a column or summary kind is changed there first.
 */
#include "readers/billing/Fatturazione_Ente.h"

#include "readers/pay/Conteggi_Letturisti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QDate>

namespace letturisti {

namespace {

// One counted column: `alias` names it in the SQL and when the row is read back, `etichetta` is
// its heading, and the other three are SQL conditions joined with "and". An empty condition means
// no restriction on that point.
struct ColonnaEnte {
    QString alias, etichetta, periodicita, accessibilita, lettura;
};

// The accessibility found by the reader wins over the stored one; when both are missing the result
// is '' and not null. So ='A' and <>'A' split the readings exactly in two, and an unknown
// accessibility counts as not accessible.
const QString AccEffettiva =
    QStringLiteral("if(not acc_nuova is null and acc_nuova<>'', trim(acc_nuova), if(acc is null, '', trim(acc)))");
// A reading counts as done when its text is not blank; null and spaces alone count as not read.
// Letta and NonLetta are exact complements, so each reading falls under one of them.
const QString Letta = QStringLiteral("if(lettura is null, '', trim(lettura))<>''");
const QString NonLetta = QStringLiteral("if(lettura is null, '', trim(lettura))=''");

const QList<ColonnaEnte> &ColonneEnte()
{
    // Built once, on the first call. The order here is the order of the report's columns: three
    // periods by two outcomes by three accessibility choices gives 18, and the two general totals
    // make 20.
    static const QList<ColonnaEnte> c = [] {
        QList<ColonnaEnte> out;
        const struct {
            // The letter in `codice` only builds the alias; the SQL condition decides what is
            // counted, so "A" gathers both 'E' and 'A' readings.
            QString codice, parola, condizione;
        } periodi[] = {{"M", "Mens", "periodicita='M'"},
                       {"A", "Sem", "periodicita in ('E','A')"},
                       {"S", "Switch", "periodicita='S'"}};
        for (const auto &p : periodi)
            for (const QString &esito : {QString("L"), QString("N")}) {
                const QString lett = esito == "L" ? Letta : NonLetta;
                const QString parola = esito == "L" ? "Lette" : "NON Lette";
                out << ColonnaEnte{p.codice + "_A_" + esito, p.parola + " Acc " + parola, p.condizione,
                                   AccEffettiva + "='A'", lett};
                out << ColonnaEnte{p.codice + "_N_" + esito, p.parola + " INAcc " + parola, p.condizione,
                                   AccEffettiva + "<>'A'", lett};
                // No accessibility condition, so this count equals the _A_ and _N_ ones together:
                // with M_A_L = 30 and M_N_L = 12, M_T_L is 42.
                out << ColonnaEnte{p.codice + "_T_" + esito,
                                   p.parola.toUpper() + " TOTALI " + parola.toUpper(),
                                   p.condizione,
                                   {},
                                   lett};
            }
        // No periodicity condition either: a reading whose periodicita is none of M, E, A, S is
        // counted here and in no other group, so TOT_L can exceed the sum of the three _T_L
        // columns.
        out << ColonnaEnte{"TOT_L", "TOTALI_LETTE", {}, {}, Letta};
        out << ColonnaEnte{"TOT_N", "TOTALI_NON_LETTE", {}, {}, NonLetta};
        return out;
    }();
    return c;
}

// data_lettura is text with the day first, so its parts are cut by position: "15/03/2024" gives
// "2024" and "03", joined as "202403". In this form a text comparison follows the calendar.
// `alias` is either empty or a table prefix with its dot.
QString meseLettura(const QString &alias)
{
    return "concat(substring(" + alias + "data_lettura, 7, 4),substring(" + alias + "data_lettura, 4, 2))";
}

// Both ends are included. Each piece starts with " and ", so the result can only follow a
// condition already in the where clause.
CondizioneSql condizioneMesi(const FronteEnte &f, const QString &alias)
{
    CondizioneSql c;
    c.Con(" and " + meseLettura(alias) + ">=?", f.primoMese);
    c.Con(" and " + meseLettura(alias) + "<=?", f.ultimoMese);
    return c;
}

// The file names by id, read in one statement.
bool nomiFile(const QList<qint64> &id, QHash<QString, QString> &nomi)
{
    // Without ids there is nothing to look up, which counts as success and leaves `nomi` as it
    // was.
    if (id.isEmpty())
        return true;
    CondizioneSql sql{"select caricofile_id, caricofile_nome from caricofile where ", {}};
    sql += CondizioneLista(" caricofile_id in (", id);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "btFatturazioneEnte_Click"))
        return false;
    // The key is the id as TxtNum writes it, the same form FatturazioneEnte uses for indice_file,
    // so the two texts can be matched directly.
    for (; !rs.Eof(); rs.MoveNext())
        nomi.insert(rs.TxtNum("caricofile_id"), rs.Txt("caricofile_nome"));
    return true;
}

// Handed to ApriReport as the refusal for a statement that finds nothing, under the title of the
// command that was started.
esiti::Esito nessunaLettura(const FronteEnte &f)
{
    return esiti::Esito::Errore("!", f.titolo, "Non ci sono letture nel periodo indicato");
}

// The layout of one summary kind. The flags decide which cells ConsuntiviEnte puts in a row:
// terminal and reader for `perLetturista`, six address cells for `indirizzi`, then the count.
// `intestazione` and `larghezze` must have as many entries as those cells.
struct Consuntivo {
    QStringList intestazione;
    QList<int> larghezze;
    bool perLetturista;
    bool indirizzi;
};

// Keyed by the upper-cased kind. For example NuoviIndirizzi has 2 reader cells, 6 address cells
// and the total, hence 9 headings and 9 widths; a cell added to the rows needs an entry in both
// lists.
const QHash<QString, Consuntivo> &Consuntivi()
{
    static const QHash<QString, Consuntivo> c{
        {NuoveLocazioni, {{"Terminale", "Letturista", "Descrizione", "Tot"}, {1200, 5200, 5200, 1200}, true, false}},
        {NuoveLocazioniEnte, {{"Totali Locazioni Cambiate"}, {3200}, false, false}},
        {NuoviIndirizzi,
         {{"Terminale", "Letturista", "Località", "Indirizzo", "Civico", "Nuova Località Nuova",
           "Nuovo Indirizzo Nuovo", "Nuovo Civico Nuovo", "Tot"},
          {800, 1000, 2500, 2500, 800, 2500, 2500, 800, 1000},
          true,
          true}},
        {NuoviIndirizziEnte,
         {{"Località", "Indirizzo", "Civico", "Nuova Località Nuova", "Nuovo Indirizzo Nuovo", "Nuovo Civico Nuovo",
           "Tot"},
          {2500, 2500, 800, 2500, 2500, 800, 1000},
          false,
          true}},
    };
    return c;
}

// Opens the where clause, so it carries no leading "and". It also admits the state 'SEL', which
// FatturazioneEnte leaves out, so the two reports do not count the same set of readings.
CondizioneSql statoELavorazioni(const FronteEnte &f, const QString &alias)
{
    CondizioneSql c = CondizioneLista(" " + alias + "lavorazione_id in (", f.lavorazioni);
    c += " and " + alias + "stato IN ('LET','SEL','SPE') ";
    return c;
}

// Keeps readings where a location was entered and differs from the stored one. A null stored
// location is read as 0; otherwise the comparison would give null and the reading would be
// dropped.
const QString NuovaLocazione =
    QStringLiteral(" and a.locazione_nuova<>if(a.locazione is null, 0, a.locazione) and a.locazione_nuova<>0 and "
                   "not(a.locazione_nuova is null) ");
// Only a first sieve: at least one new address field is filled. Whether it truly differs is
// decided row by row in IndirizzoCambiato.
const QString IndirizzoCompilato =
    QStringLiteral(" and (localita_nuova<>'' or indirizzo_nuovo<>'' or civico_nuovo<>'') ");

// Builds the statement for a kind already found in Consuntivi; whatever is not one of the first
// three is treated as NuoviIndirizzi. The pieces are added in the order of the text so that the
// bound values line up with their placeholders.
CondizioneSql istruzioneConsuntivo(const FronteEnte &f, const QString &tipo, const QStringList &terminali)
{
    // The inner join drops readings whose terminal belongs to no active reader, so a per-reader
    // summary can add up to less than the client one.
    const QString lettori =
        " inner join " + TabellaMain("letturista") + " c on a.terminale=c.letturista_numero and c.letturista_attivo=1 ";
    CondizioneSql sql;
    // A count without grouping returns exactly one row, with 0 when nothing matches.
    if (tipo == NuoveLocazioniEnte) {
        sql += "select count(a.locazione_nuova) as tot from letture a inner join locazioni b on "
               "a.locazione_nuova=b.id where ";
        sql += statoELavorazioni(f, "a.");
        sql += NuovaLocazione;
        sql += condizioneMesi(f, "a.");
        return sql;
    }
    if (tipo == NuoviIndirizziEnte) {
        // Grouping and sorting use the raw localita, while the column `loc` shows the comune when
        // localita is empty.
        const QString gruppi = "localita, indirizzo, civico, localita_nuova, indirizzo_nuovo, civico_nuovo";
        sql += "select if(localita='' or localita is null, comune, localita) as loc, indirizzo, civico, "
               "localita_nuova, indirizzo_nuovo, civico_nuovo, count(terminale) as tot from letture where ";
        sql += statoELavorazioni(f, "");
        sql += IndirizzoCompilato;
        sql += condizioneMesi(f, "");
        sql += " group by " + gruppi + " order by " + gruppi;
        return sql;
    }
    const CondizioneSql lista = ListaLetturistiSelezionati(terminali, " and a.terminale in (");
    if (tipo == NuoveLocazioni) {
        // The terminal leads the sort order: ConsuntiviEnte closes a group whenever the terminal
        // changes and relies on its rows being adjacent.
        const QString gruppi = "a.terminale, c.letturista_nome, b.descrizione";
        sql += "select a.terminale, c.letturista_nome, b.descrizione, count(a.terminale) as tot from (letture a "
               "inner join locazioni b on a.locazione_nuova=b.id) " +
               lettori + " where ";
        sql += statoELavorazioni(f, "a.");
        sql += lista;
        sql += NuovaLocazione;
        sql += condizioneMesi(f, "a.");
        sql += " and c.letturista_attivo=1 group by " + gruppi + " order by " + gruppi;
        return sql;
    }
    // Terminal first here too, for the same subtotals. The address fields carry the prefix a.
    // because the statement joins a second table.
    const QString gruppi = "a.terminale, c.letturista_nome, a.localita, a.indirizzo, a.civico, a.localita_nuova, "
                           "a.indirizzo_nuovo, a.civico_nuovo";
    sql += "select a.terminale, c.letturista_nome, if(a.localita='' or a.localita is null, a.comune, a.localita) as "
           "loc, a.indirizzo, a.civico, a.localita_nuova, a.indirizzo_nuovo, a.civico_nuovo, count(a.terminale) as "
           "tot from letture a " +
           lettori + " where ";
    sql += statoELavorazioni(f, "a.");
    sql += lista;
    sql += " and (a.localita_nuova<>'' or a.indirizzo_nuovo<>'' or a.civico_nuovo<>'') ";
    sql += condizioneMesi(f, "a.");
    sql += " and c.letturista_attivo=1 group by " + gruppi + " order by " + gruppi;
    return sql;
}

// The listed rows of one terminal close with a subtotal row and two empty rows.
void chiudiGruppo(TabellaReport &t, int colonne, qint64 totale)
{
    QStringList subtotale(colonne, QString());
    subtotale[colonne - 2] = "TOTALI";
    subtotale[colonne - 1] = QString::number(totale);
    t.righe << subtotale << QStringList(colonne, QString()) << QStringList(colonne, QString());
}

} // namespace

// On success `out` holds a client, both months and at least one work order. On a refusal it may be
// partly filled and must not be used.
esiti::Esito LeggiFronteEnte(const QString &voceEnte, const QString &voceLavorazione, FiltriPeriodo &f, FronteEnte &out,
                             const QString &testoEnte, const QString &titolo)
{
    out = {};
    out.titolo = titolo;
    qint64 progressivo = 0;
    // The work order is optional: an entry that cannot be read as one widens the search to the
    // client's work orders and is not an error.
    const bool conLavorazione = LavorazioneDaCombo(voceLavorazione, progressivo).ok;
    if (!EnteDaCombo(voceEnte, out.ente).ok)
        return esiti::Esito::Errore("!", "Ente non selezionato", testoEnte);
    PeriodoReport p;
    const esiti::Esito periodo = LeggiPeriodoReport(f, p, TestoPeriodoGiorni, titolo);
    if (!periodo.ok)
        return periodo;
    // Whole months are counted, whatever days were chosen.
    out.primoMese = p.da.left(6);
    out.ultimoMese = p.a.left(6);
    // Work orders are taken from one month earlier, since their readings may fall in the next
    // month: a period starting 15/03/2024 gives "2024-02", one starting in January 2024 gives
    // "2023-12". There is no upper limit here; the month condition on the readings sets it.
    const QString meseLavorazione = QDate(p.inizio.year(), p.inizio.month(), 1).addMonths(-1).toString("yyyy-MM");
    CondizioneSql sql{"select lavorazione_id from lavorazione where ente=? and substring(lavorazione_data, 1, 7)>=?",
                      {out.ente, meseLavorazione}};
    if (conLavorazione)
        sql.Con(" and lavorazione_progressivo=?", progressivo);
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, sql.testo + " order by lavorazione_id", sql.valori, "btFatturazioneEnte_Click"))
        return GiaSegnalato();
    for (; !rs.Eof(); rs.MoveNext())
        out.lavorazioni << NumeroCampo(rs, "lavorazione_id");
    // Stops here so that the reports never build their list of work orders from nothing.
    if (out.lavorazioni.isEmpty())
        return esiti::Esito::Errore("#", "Nessuna lettura trovata",
                                    "Non è stata trovata nessuna lavorazione nel range di date specificato");
    return esiti::Esito::Riuscito();
}

QString DidascaliaMesi(const FronteEnte &f)
{
    // The month is cut from positions 4 and 5 and the year from the first four: "202403" becomes
    // "03/2024".
    auto mese = [](const QString &m) { return m.mid(4, 2) + "/" + m.left(4); };
    return "Mesi conteggiati: " + mese(f.primoMese) + " - " + mese(f.ultimoMese);
}

// One row per progressivo and file id, the counts computed by the database and the totals row
// summed here. File names are fetched afterwards in a second statement, because caricofile is read
// separately from letture.
EsitoReport FatturazioneEnte(const FronteEnte &f)
{
    QStringList somme;
    for (const ColonnaEnte &c : ColonneEnte()) {
        QStringList cond;
        // Empty conditions are skipped so no stray "and" is left. M_A_L becomes a sum of 1 for
        // each reading that is monthly, accessible and read, and 0 for the others.
        for (const QString &x : {c.periodicita, c.accessibilita, c.lettura})
            if (!x.isEmpty())
                cond << x;
        somme << "sum(IF(" + cond.join(" and ") + ", 1, 0)) as " + c.alias;
    }
    CondizioneSql sql{"select " + somme.join(", ") + ", progressivo, indice_file from letture where ", {}};
    sql += CondizioneLista(" lavorazione_id in (", f.lavorazioni);
    sql += " and stato in ('LET','SPE')";
    sql += condizioneMesi(f, "");
    sql += " group by progressivo, indice_file order by progressivo, indice_file";
    MySql::Recordset rs;
    const esiti::Esito e = ApriReport(sql, rs, "btFatturazioneEnte_Click", nessunaLettura(f));
    if (!e.ok)
        return Rifiuto(e);
    EsitoReport out;
    TabellaReport &t = out.tabella;
    t.intestazione = QStringList{"Lavorazione", "File"};
    for (const ColonnaEnte &c : ColonneEnte())
        t.intestazione << c.etichetta;
    // One running total per entry of ColonneEnte, matched by index.
    QList<qint64> totali(ColonneEnte().size(), 0);
    QList<qint64> file;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r{rs.TxtNum("progressivo"), rs.TxtNum("indice_file")};
        for (int i = 0; i < ColonneEnte().size(); ++i) {
            totali[i] += NumeroCampo(rs, ColonneEnte()[i].alias);
            r << rs.TxtNum(ColonneEnte()[i].alias);
        }
        // The id is kept aside while r[1] still holds it; the name replaces it later. The same
        // file may appear under several work orders, which only repeats an id in the list.
        file << r[1].toLongLong();
        t.righe << r;
    }
    QHash<QString, QString> nomi;
    if (!nomiFile(file, nomi))
        return Rifiuto(GiaSegnalato());
    // Each row takes the name of its own file id, compared whole.
    for (QStringList &r : t.righe)
        r[1] = nomi.value(r[1], r[1]);
    // The label goes in the file column, leaving the work order cell empty so that the totals fall
    // under their own headings.
    QStringList riga{QString(), "TOTALI"};
    for (qint64 v : totali)
        riga << QString::number(v);
    t.righe << riga;
    // Column 1 is wide because it shows file names.
    for (int c = 0; c < t.intestazione.size(); ++c)
        t.larghezze.insert(c, c == 1 ? 6200 : 1200);
    return out;
}

// Must agree with `perLetturista` in Consuntivi. The match is case-sensitive, so `tipo` has to be
// upper-cased already; an unknown kind also gives true.
bool ConsuntivoPerLetturista(const QString &tipo)
{
    return !tipo.contains("ENTE");
}

esiti::Esito ConsuntivoSconosciuto()
{
    return esiti::Esito::Errore("!", "Consuntivi", "Prego selezionare un consuntivo dal menù a tendina");
}

// A new field counts only if it is not blank and differs from the old one; one such field is
// enough. "SANT^ANNA" against "SANT'ANNA" is no change. The caret is converted in the locality and
// street but not in the house number.
bool IndirizzoCambiato(const QString &loc, const QString &indirizzo, const QString &civico, const QString &locNuova,
                       const QString &indirizzoNuovo, const QString &civicoNuovo)
{
    // Takes its argument by value because replace alters the string in place.
    auto apici = [](QString s) { return s.replace('^', '\''); };
    return (!civicoNuovo.trimmed().isEmpty() && civicoNuovo != civico) ||
           (!locNuova.trimmed().isEmpty() && apici(locNuova) != loc) ||
           (!indirizzoNuovo.trimmed().isEmpty() && apici(indirizzoNuovo) != indirizzo);
}

// Rows come out in the statement's order. The per-reader kinds also get a subtotal block after
// each terminal; the client kinds are listed plain.
EsitoReport ConsuntiviEnte(const FronteEnte &f, const QString &tipo, const QStringList &terminali)
{
    const auto k = Consuntivi().constFind(tipo);
    if (k == Consuntivi().constEnd())
        return Rifiuto(ConsuntivoSconosciuto());
    MySql::Recordset rs;
    const esiti::Esito e =
        ApriReport(istruzioneConsuntivo(f, tipo, terminali), rs, "btConsuntivi_Click", nessunaLettura(f));
    if (!e.ok)
        return Rifiuto(e);
    EsitoReport out;
    TabellaReport &t = out.tabella;
    t.intestazione = k->intestazione;
    for (int c = 0; c < k->larghezze.size(); ++c)
        t.larghezze.insert(c, k->larghezze[c]);
    const int colonne = int(k->intestazione.size());
    QString gruppo;
    qint64 totale = 0;
    // Tells whether a listed row is waiting for its subtotal, so that nothing is closed before the
    // first row or when no row was kept.
    bool aperto = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        if (k->perLetturista)
            r << rs.TxtNum("terminale") << rs.Txt("letturista_nome");
        if (k->indirizzi) {
            const QStringList campi{rs.Txt("loc"),
                                    rs.Txt("indirizzo"),
                                    rs.Txt("civico"),
                                    rs.Txt("localita_nuova"),
                                    rs.Txt("indirizzo_nuovo"),
                                    rs.Txt("civico_nuovo")};
            // Dropped before the group logic: the row adds nothing to the subtotal, and a terminal
            // with only such rows gets no block.
            if (!IndirizzoCambiato(campi[0], campi[1], campi[2], campi[3], campi[4], campi[5]))
                continue;
            r << campi;
        } else if (k->perLetturista) {
            r << rs.Txt("descrizione");
        }
        r << rs.TxtNum("tot");
        if (k->perLetturista) {
            // The previous terminal is closed before the new row is added. With rows 5, 5, 8
            // counting 2, 3 and 4, the subtotal 5 is written on reaching terminal 8, and the final
            // 4 after the loop.
            if (aperto && r[0] != gruppo) {
                chiudiGruppo(t, colonne, totale);
                totale = 0;
            }
            gruppo = r[0];
            aperto = true;
            totale += NumeroCampo(rs, "tot");
        }
        t.righe << r;
    }
    // The last group has no following terminal to close it.
    if (aperto)
        chiudiGruppo(t, colonne, totale);
    return out;
}

} // namespace letturisti
