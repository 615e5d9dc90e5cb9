/*
 * Builds the readers' listings and check statistics. The two meter lists differ only in the
 * condition they hand to elencoMisuratori. CarichiLetturisti gathers the open work of each reader
 * as sheet rows, and SalvaCaricoLetturista writes one such result to a workbook. The operator and
 * note reports group in SQL and lay out their tables here. Statements are put together from
 * fragments that carry both text and values, so the fragments must be joined in the order of their
 * placeholders.
 */
#include "readers/reports/Report_Elenchi.h"

#include "platform/Spreadsheet.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"

#include <QDir>
#include <QHash>

namespace letturisti {

namespace {

// Each use adds one placeholder for the branch, whose value the caller must supply. `campo` goes
// into the text as a column name, so it must be a fixed name and not input. The limit keeps the
// subquery to a single value when the catalogue holds a code twice.
QString descrizioneNota(const QString &campo)
{
    return "(select Descrizione from " + TabellaMain("segnalazioni") +
           " where ente_id = le.codice_ente and codice = le." + campo + " and sede_id = ? order by ordine, id LIMIT 1)";
}

EsitoReport elencoMisuratori(const PeriodoReport &p, const CondizioneSql &condizione)
{
    const QString chiave = ChiaveDataLettura("le.");
    // The three branch ids serve the three description subqueries, which stand before the
    // condition and the period in the text. The left join keeps readings whose work order has no
    // row in its table; their order name comes out empty.
    CondizioneSql sql{"select le.lavorazione_id, w.lavorazione_nome, le.codice_utente, le.utente, le.indirizzo, "
                      "le.civico, le.barrato, le.matricola, le.acc, le.data_lettura, le.lettura, le.segn1, "
                      "le.codice_ente, " +
                          descrizioneNota("segn1") + " as descrizione_1, le.segn2, " + descrizioneNota("segn2") +
                          " as descrizione_2, le.segn3, " + descrizioneNota("segn3") +
                          " as descrizione_3, le.nota from letture as le left join " + TabellaMain("lavorazione") +
                          " w on w.lavorazione_id = le.lavorazione_id where ",
                      {SedeCorrente(), SedeCorrente(), SedeCorrente()}};
    sql += condizione;
    sql += " and ";
    sql += CondizionePeriodo(chiave, p, false);
    sql += "order by " + chiave + " asc, le.id";
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"ID lavorazione", "Nome lavorazione", "Codice utente", "Utente",         "Indirizzo",
                      "Civico",         "Matricola",        "Accessibilità", "Data lettura",   "Lettura",
                      "Segn 1",         "Segn 2",           "Segn 3",        "Note letturista"};
    // The rows go into the table as the blocks come.
    const bool letta = MySql::LeggiAvanti(1, sql.testo, sql.valori, "ElencoMisuratori", [&t](MySql::Recordset &rs) {
        // Civic number and suffix share a cell, "12" and "A" giving "12A", so the table has 14
        // columns. A slot without a note shows just "-".
        for (; !rs.Eof(); rs.MoveNext())
            t.righe << QStringList{rs.Txt("lavorazione_id"),
                                   rs.Txt("lavorazione_nome"),
                                   rs.Txt("codice_utente"),
                                   rs.Txt("utente"),
                                   rs.Txt("indirizzo"),
                                   rs.Txt("civico") + rs.Txt("barrato"),
                                   rs.Txt("matricola"),
                                   rs.Txt("acc"),
                                   rs.Txt("data_lettura"),
                                   rs.Txt("lettura"),
                                   rs.Txt("segn1") + "-" + rs.Txt("descrizione_1"),
                                   rs.Txt("segn2") + "-" + rs.Txt("descrizione_2"),
                                   rs.Txt("segn3") + "-" + rs.Txt("descrizione_3"),
                                   rs.Txt("nota")};
        return true;
    });
    if (!letta)
        return Rifiuto(GiaSegnalato());
    // The rows were not held in a recordset, so an empty result shows only now, from the table
    // itself.
    if (t.righe.isEmpty())
        return Rifiuto(NessunDato());
    // One width per heading, in the same order; a new column needs its heading, cell and width,
    // and the loop's bound raised.
    const int larghezze[] = {1400, 3500, 1400, 3000, 3000, 1600, 1600, 1600, 1600, 1600, 3500, 3500, 3500, 3500};
    for (int c = 0; c < 14; ++c)
        t.larghezze.insert(c, larghezze[c]);
    t.intestazioneGrassetto = true;
    return r;
}

// The range is tested on the 64-bit id before the cast to an index, so a negative or too large id
// gives an empty name.
QString nomeEnte(qint64 id)
{
    return id >= 1 && id < qint64(Fuzioni::TabellaEnti.size()) ? Fuzioni::TabellaEnti[size_t(id)].ente_nome : QString();
}

// "007" finds entry 7; text that is not a number, or a number outside 1 to 999, gives an empty
// name. The table must reach index 999.
QString nomeUtilizzatore(const QString &id)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 999 ? caricamenti::TabellaUtilizzatori[size_t(n)].nome : QString();
}

// A reader's readings in the period and how many of them hold a value; those not read are the
// difference.
struct Conteggio {
    qint64 totale = 0, lette = 0;
};

// The count stays out of `celle` because it can still grow while rows are merged; it becomes the
// fifth cell when the table is written.
struct RigaSegnalazione {
    QString terminale, chiave;
    QStringList celle;
    qint64 numero = 0;
};

} // namespace

// These texts are also the keys ElencoMisuratoriPerAccessibilita looks up, so a change here must
// be made there too.
const QStringList &VociAccessibilita()
{
    static const QStringList v{"Accessibile non letto", "Non accessibile", "Parzialmente accessibile"};
    return v;
}

EsitoReport ElencoMisuratoriPerSegnalazione(const PeriodoReport &p, const QString &voce)
{
    const QString codice = Fuzioni::PrimaDi(voce, "-");
    CondizioneSql c;
    // The parenthesis opened in the first piece closes in the third, so the period added later
    // with "and" binds all three slots and not just the last.
    c.Con(" (le.segn1=?", codice).Con(" or le.segn2=?", codice).Con(" or le.segn3=?)", codice);
    return elencoMisuratori(p, c);
}

EsitoReport ElencoMisuratoriPerAccessibilita(const PeriodoReport &p, const QString &voce)
{
    // The letters match the stored upper-case classes: the server compares texts without regard to case.
    static const QHash<QString, QString> condizioni{{"Accessibile non letto", " le.acc='a' and le.lettura = '' "},
                                                    {"Non accessibile", " le.acc='n' "},
                                                    {"Parzialmente accessibile", " le.acc='p' "}};
    const auto c = condizioni.constFind(voce);
    // An unknown entry is refused here; it has no condition to put into the statement.
    if (c == condizioni.constEnd())
        return Rifiuto(GiaSegnalato());
    return elencoMisuratori(p, {*c, {}});
}

// False means only that the statement failed. Otherwise `carichi` has one entry per element of
// `terminali`, in that order, with no rows for a reader without open work; an empty selection
// gives an empty list and true.
bool CarichiLetturisti(const QStringList &terminali, QList<CaricoLetturista> &carichi)
{
    carichi.clear();
    const CondizioneSql lettori = ListaLetturistiSelezionati(terminali, " l.terminale in (");
    // Without a reader condition the "where" would be followed directly by "and", so the statement
    // is not built.
    if (lettori.Vuota())
        return true;
    // Readings of the same order, address and supply fall into one row, with TOT their number.
    // min(l.acc) shows the lowest letter of the group: classes a and n together give a.
    CondizioneSql sql{
        "select l.terminale, l.progressivo, l.comune, l.indirizzo, l.civico, l.barrato, l.cap, "
        "l.fornitura, t.lavorazione_nome, t.lavorazione_contabilita, min(l.acc) as acc, count(*) as TOT from "
        "letture l inner join " +
            TabellaMain("lavorazione") + " t on l.lavorazione_id = t.lavorazione_id where ",
        {}};
    sql += lettori;
    sql += " and l.stato in ('ASS','CAR') group by l.terminale, l.progressivo, l.comune, l.indirizzo, l.civico, "
           "l.barrato, l.cap, l.fornitura order by l.terminale, l.progressivo desc, l.comune, l.indirizzo, "
           "l.civico, l.barrato, l.cap, l.fornitura";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "CarichiLetturisti"))
        return false;
    QHash<QString, CaricoLetturista> perTerminale;
    QHash<QString, QString> lavorazionePrec;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString terminale = rs.TxtNum("terminale"), lav = rs.TxtNum("progressivo");
        CaricoLetturista &c = perTerminale[terminale];
        // A change of work order opens a new heading. The contains test is needed for a terminal's
        // first row: a missing entry reads as empty text, which could equal an empty order.
        if (!lavorazionePrec.contains(terminale) || lavorazionePrec.value(terminale) != lav) {
            c.righe << QStringList{QString()};
            // Zero-based indexes of the two rows about to be added, so this must come after the
            // blank row and before them. For the first heading the blank row is 0 and the bold
            // rows are 1 and 2.
            c.grassetto << int(c.righe.size()) << int(c.righe.size()) + 1;
            c.righe << QStringList{"Terminale: " + terminale, "Lavorazione: " + lav + " - " +
                                                                  rs.Txt("lavorazione_nome") + " (" +
                                                                  rs.Txt("lavorazione_contabilita") + ")"};
            c.righe << QStringList{"Comune",      "Indirizzo",     "Civico",    "Barrato",
                                   "Cap/Savallo", "accessibilità", "fornitura", "TOT"};
            lavorazionePrec.insert(terminale, lav);
        }
        c.righe << QStringList{rs.Txt("comune"), rs.Txt("indirizzo"), rs.Txt("civico"),    rs.Txt("barrato"),
                               rs.Txt("cap"),    rs.Txt("acc"),       rs.Txt("fornitura"), rs.TxtNum("TOT")};
    }
    for (const QString &n : terminali) {
        CaricoLetturista c = perTerminale.value(n.trimmed());
        c.terminale = n.trimmed();
        carichi << c;
    }
    return true;
}

// `file` is set before the write, so the caller has the path even when false comes back.
bool SalvaCaricoLetturista(const QString &cartella, const CaricoLetturista &c, QString &file, QString *errore)
{
    // The number comes from the grid: it may not reach outside the folder.
    file = QDir(cartella).filePath(Fuzioni::NomeCartellaSicuro(c.terminale) + ".xlsx");
    platform::spreadsheet::SheetData foglio;
    foglio.rows = c.righe;
    foglio.boldRows = c.grassetto;
    foglio.fontName = "Verdana";
    foglio.fontSize = 10;
    // The first division is between integers and the second is not: 100 / 7.0 is about 14.3 and
    // 200 / 7.0 about 28.6.
    foglio.columnWidths = {1500 / 15 / 7.0, 3000 / 15 / 7.0};
    return platform::spreadsheet::writeXlsx(file, {foglio}, errore);
}

EsitoReport StatisticheControlliOperatori(const PeriodoReport &p)
{
    // The mark ends with 19 characters of date and time. From "05/03/2024 10:20:30" this takes
    // "05/03/2024", and the key below turns it into "20240305", which can be compared with the
    // period's bounds.
    const QString giorno = "left(right(controllata_da,19),10)";
    const QString chiave = "concat(RIGHT(" + giorno + ", 4),MID(" + giorno + ", 4, 2),LEFT(" + giorno + ", 2))";
    // The first five characters hold the flag and the operator: "L;042" is flag L of operator 042.
    // Grouping on them gives one row per flag, operator and work order.
    CondizioneSql sql{"select substring(controllata_da, 1, 5) as buff, progressivo as Lav, count(substring("
                      "controllata_da, 1, 5)) as Tot from letture where stato in ('LET','SEL','SPE') and "
                      "trim(controllata_da)<>'' and ",
                      {}};
    sql += CondizionePeriodo(chiave, p, true);
    // Characters 3 to 5 are the operator's number, so an operator's flags stay together, the
    // highest work order first.
    sql += "group by substring(controllata_da, 1, 5), progressivo order by substring(controllata_da, 3, 3) asc, "
           "progressivo desc, substring(controllata_da, 1, 5)";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(
            sql, rs, "StatisticheControlliOperatori",
            esiti::Esito::Errore("", "Dati nno trovati", "Per il periodo specificato non ci sono statistiche"));
        !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"ID", " Lav ", "Nome Operatore", "FLAG", "QUANTITA'"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QStringList pezzi = rs.Txt("buff").split(';');
        // A mark without its letter or its operator is no check.
        if (pezzi.size() < 2 || pezzi[0].trimmed().isEmpty())
            continue;
        t.righe << QStringList{Fuzioni::RiempiCampo(pezzi[1], "N", 3), rs.Txt("Lav"), nomeUtilizzatore(pezzi[1]),
                               pezzi[0], rs.Txt("Tot")};
    }
    t.larghezze = {{0, 600}, {1, 800}, {2, 2400}, {3, 1000}, {4, 1900}};
    t.allineamenti = {{3, Allineamento::Centro}};
    return r;
}

// Runs two statements, one for the notes and one for the readings of each reader. The notes are
// merged into rows, then written out with a block of counts wherever the reader changes.
EsitoReport ReportPerSegnalazione(const QStringList &terminali, const PeriodoReport &p, const QString &mese,
                                  bool numerica)
{
    const CondizioneSql lettori = ListaLetturistiSelezionati(terminali, " terminale in (");
    const CondizioneSql periodo = CondizionePeriodo(ChiaveDataEffettiva({}), p, true);
    // The three note fields in one statement, the first field's rows first.
    CondizioneSql note;
    // Each turn appends its own copy of the reader and period conditions with their values, so the
    // placeholders stay in step over the three parts of the union.
    for (int campo = 1; campo <= 3; ++campo) {
        const QString f = "segn" + QString::number(campo);
        if (campo > 1)
            note += " union all ";
        note += "select " + QString::number(campo) + " as campo, terminale, codice_ente as ente, " + f +
                " as Segnalazione, count(" + f + ") as CSegnalazione from letture where ";
        note += lettori;
        // The numeric form compares as numbers: null, "A1" and "00" count as 0 and drop out, while
        // "07" stays. The other form drops just null, empty text and "0", so "A1" is kept.
        note += numerica ? " and if(" + f + " is null, 0, " + f + ")<>0 and "
                         : " and " + f + " <> '' and " + f + " <> '0' and " + f + " is not null and ";
        note += periodo;
        note += " and stato in ('LET','SPE') group by terminale, codice_ente, " + f;
    }
    note += " order by campo, terminale, ente, Segnalazione";
    // These counts leave the notes aside and cover every handled reading of the period. A reading
    // counts as read when its value holds a digit, a point or a comma.
    CondizioneSql conti{"select terminale, count(*) as tot, sum(if(lettura REGEXP('[0123456789.,]'), 1, 0)) as lette "
                        "from letture where ",
                        {}};
    conti += lettori;
    conti += " and ";
    conti += periodo;
    conti += " and stato in ('LET','SPE') group by terminale";
    MySql::Recordset rsNote, rsConti;
    if (!MySql::Esegui(1, rsNote, note.testo, note.valori, "ReportPerSegnalazione") ||
        !MySql::Esegui(1, rsConti, conti.testo, conti.valori, "ReportPerSegnalazione"))
        return Rifiuto(GiaSegnalato());
    QHash<QString, Conteggio> figure;
    for (; !rsConti.Eof(); rsConti.MoveNext())
        figure.insert(rsConti.TxtNum("terminale"), {NumeroCampo(rsConti, "tot"), NumeroCampo(rsConti, "lette")});
    // Each client once, so that the descriptions are loaded in one go before the rows are built.
    QList<qint64> enti;
    for (; !rsNote.Eof(); rsNote.MoveNext())
        if (!enti.contains(NumeroCampo(rsNote, "ente")))
            enti << NumeroCampo(rsNote, "ente");
    DescrizioniNote descrizioni;
    if (!descrizioni.Carica(enti))
        return Rifiuto(GiaSegnalato());

    // One row per reader, client and code: a code found in several note fields adds up in the row
    // where it was first met.
    QList<RigaSegnalazione> righe;
    QHash<QString, int> posizione;
    bool primoCampo = false;
    // The pass that gathered the clients left the recordset at its end, so it must go back to the
    // first row.
    for (rsNote.MoveFirst(); !rsNote.Eof(); rsNote.MoveNext()) {
        primoCampo = primoCampo || NumeroCampo(rsNote, "campo") == 1;
        const QString terminale = rsNote.TxtNum("terminale"), codice = rsNote.Txt("Segnalazione");
        const qint64 ente = NumeroCampo(rsNote, "ente");
        // The separator keeps the parts distinct: without it terminal 1 with client 23 and
        // terminal 12 with client 3 would share a key.
        const QString chiave = terminale + '\x1f' + QString::number(ente) + '\x1f' + codice;
        const qint64 n = NumeroCampo(rsNote, "CSegnalazione");
        // Code 5 found 4 times in the first slot and 3 in the second makes one row with 7. A
        // reading that holds it in both slots adds 2, so these figures count notes, not readings.
        if (const auto it = posizione.constFind(chiave); it != posizione.constEnd()) {
            righe[*it].numero += n;
            continue;
        }
        RigaSegnalazione r;
        r.terminale = terminale;
        r.numero = n;
        r.celle = {terminale, NomeLetturista(terminale), nomeEnte(ente),
                   (numerica ? Fuzioni::TXTNUM(codice) : codice) + " - " + descrizioni.Descrizione(ente, codice)};
        posizione.insert(chiave, int(righe.size()));
        righe << r;
    }

    EsitoReport r;
    TabellaReport &t = r.tabella;
    // The headings stay empty because the title and the column names are written as ordinary rows.
    t.intestazione = QStringList(5, QString());
    t.righe << QStringList{{}, "REPORT MENSILE PER CODICE ANOMALIA", {}, "MESE DI [ " + mese + " ]", {}}
            << QStringList{};
    // The column names appear only when at least one row came from the first note slot.
    if (primoCampo)
        t.righe << QStringList{"Terminale", "Letturista", "Ente", "Segn", "n°"};
    // Writes the counts under a reader's rows. The last block marks two labels with "TOT " and has
    // no blank row after it; a terminal without counts shows zeros.
    auto blocco = [&](const QString &terminale, qint64 segnalazioni, bool ultimo) {
        const Conteggio c = figure.value(terminale);
        const QString prefisso = ultimo ? "TOT " : "";
        t.righe << QStringList{{}, {}, {}, "SEGNALAZIONI", QString::number(segnalazioni)}
                << QStringList{{}, {}, {}, prefisso + "LETTE", QString::number(c.lette)}
                << QStringList{{}, {}, {}, prefisso + "NON LETTE", QString::number(c.totale - c.lette)}
                << QStringList{{}, {}, {}, "TOTALI", QString::number(c.totale)};
        if (!ultimo)
            t.righe << QStringList{};
    };
    qint64 somma = 0;
    for (int i = 0; i < righe.size(); ++i) {
        t.righe << righe[i].celle + QStringList{QString::number(righe[i].numero)};
        somma += righe[i].numero;
        // Looks one row ahead, so the last row never closes its own block; the call after the loop
        // does.
        if (i + 1 < righe.size() && righe[i + 1].terminale != righe[i].terminale) {
            blocco(righe[i].terminale, somma, false);
            somma = 0;
        }
    }
    // With no note at all the closing block still stands, with nothing counted.
    blocco(righe.isEmpty() ? QString() : righe.last().terminale, somma, true);
    t.larghezze = {{0, 600}, {1, 3900}, {2, 1200}, {3, 5200}, {4, 1200}};
    return r;
}

} // namespace letturisti
