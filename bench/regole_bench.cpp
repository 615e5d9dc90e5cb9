// The client rules on the finished records of a large file: every reading read from the database
// as the export run reads it (every column, one packed text a row) into the export's reading
// record and passed through both dispatchers, for five clients, beside
// the server writing the same rows to a file by itself (SELECT ... INTO OUTFILE). Then a client that
// reads the terminal's answers of every reading (ILVO, five answers a reading): one statement per
// reading against one per range of readings, statements counted on the server, beside the server
// writing the same answers joined to their readings. Needs the test server: run it with
// scripts/bench regole (ZUX_BENCH_RECORD sets the number of readings, 100,000 by default).

#include "export/Smistamento.h"
#include "export/records/Lettura_Compatta.h"
#include "export/records/Record_Lettura.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Times the export rules on readings generated in the database, next to the server writing the
// same rows to a file. A single Ambiente, built on first use, fills letture and letture_attivita
// and sets up entry 12 of TabellaAppalti; the rule benchmarks then overwrite the client name and
// output type in that shared entry before they run. Readings come through apriBlocco as packed
// rows, are unpacked into a RecordLettura and reach the dispatchers inside a ContestoRegola.
// AttivitaIlvo also compares the server's statement counter before and after its run.
int numeroRecord()
{
    return zt::RecordBench(100000);
}

// Answers are given to readings with sequenza up to this number, five each, so 100,000 answers in
// all; AttivitaIlvo and its yardstick select by the same limit.
constexpr int ConAttivita = 20000; // readings with answers of the terminal
// Both the number of readings fetched at a time and the scale of the printed times. The texts say
// "per 10k", so they hold only while this stays 10,000.
constexpr int Blocco = 10000;

// porta is declared last and so is destroyed before the databases.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
};

// Runs on connection 1. On failure errore gets the first 200 characters of the statement and the
// server's message; on success it is left as it was.
[[nodiscard]] bool esegui(const QString &sql, QString &errore)
{
    if (MySql::EseguiQuery(1, sql))
        return true;
    errore = sql.left(200) + ": " + MySql::UltimoErrore;
    return false;
}

// The static is initialised once, on the first call, and a failure stays in errore for all later
// callers.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_regole");
        if (!x.errore.isEmpty())
            return x;
        QString &e = x.errore;
        // seq_1_to_N is MariaDB's sequence table, so the server makes the rows itself and sequenza
        // runs from 1 to N without gaps, which the block reads need. extra is 450 characters long:
        // 3 + 9 + 438. The second insert multiplies each chosen reading by five, and elt picks the
        // name by position: 1 gives 'busta' with the answer 'R1'. It runs only if the first
        // succeeded.
        if (!esegui(
                "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra, "
                "codice_utente, matricola, lettura, data_lettura, ora_lettura, segn1, latitudine, longitudine, "
                "nota, terminale, flag_foto_1, cifre) select 1, 1, 7, 12, seq, 'LET', concat('REC', lpad(seq, 9, "
                "'0'), repeat('x', 438)), seq, concat('M', seq), seq % 99999, '01/03/2024', '10:15', '', "
                "'45,0712', '7,68', 'nota del letturista', 3, 1, '5' from seq_1_to_" +
                    QString::number(numeroRecord()),
                e) ||
            !esegui("insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) select "
                    "l.id, 'T', elt(k.seq, 'busta', 'sigillo', 'tipo_per_fattura', 'esito', 'note'), '', concat('R', "
                    "k.seq) from letture l join seq_1_to_5 k where l.sequenza <= " +
                        QString::number(ConAttivita),
                    e))
            return x;
        // The index matches the appalto_id of the inserted readings and the 12 passed in each
        // ContestoRegola.
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[12];
        c.appalto_id = 12;
        c.ente_id = 90;
        c.fornitura_id = "A";
        c.fornitura_tipo = "A";
        c.appalto_separatore_out = ";";
        main_prg::Azienda = "BENCH";
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

// Declares amb in the calling function and returns from it on a failed setup, which a function
// could not do.
#define PREPARA(state)                                                                                                 \
    Ambiente &amb = ambiente();                                                                                        \
    if (!amb.errore.isEmpty()) {                                                                                       \
        state.SkipWithError(amb.errore.toStdString().c_str());                                                         \
        return;                                                                                                        \
    }

// A layout of the fields a client's rule works on: fixed-width from column 1 ("name:width"), or
// delimited (field i at position i + 1) when no width is given.
esportazione::Tracciato tracciato(const QStringList &campi)
{
    esportazione::Tracciato t;
    int colonna = 1;
    for (int i = 0; i < campi.size(); ++i) {
        // Slots are filled from 1, in step with tracciato_ordine; slot 0 keeps its defaults.
        auto &f = t[size_t(i + 1)];
        f.tracciato_campo = campi[i].section(':', 0, 0);
        // Without a colon the section is empty and converts to 0, which marks the field as
        // delimited.
        const int larghezza = campi[i].section(':', 1).toInt();
        f.tracciato_len_out = qint16(larghezza);
        // For KYV the widths 10, 8 and 1 give columns 1, 11 and 19. For a delimited client the
        // column is simply the field's position.
        f.tracciato_colonna = qint16(larghezza > 0 ? colonna : i + 1);
        f.tracciato_inout = "OUT";
        f.tracciato_ordine = qint16(i + 1);
        colonna += larghezza;
    }
    return t;
}

// delimitato must agree with campi: true goes with names without widths, false with "name:width".
// It decides both the empty record and file_tipo_out.
struct Cliente {
    const char *nome;
    QStringList campi;
    bool delimitato;
    const char *bersaglio; // the dispatch target that must be registered
};

// The index is not checked, so the DenseRange of RegoleSulFile has to match the five entries here.
const Cliente &cliente(int i)
{
    static const Cliente clienti[] = {
        {"KYV", {"codice_utente:10", "lettura:8", "NEW_TipoLetture:1"}, false, "inline:KYV"},
        {"VARMELOCCA", {"codice_utente", "lettura", "segn1", "nota"}, true, "inline:VARMELOCCA"},
        {"NORB",
         {"tentativi:1",
          "NEW_mancata_lettura:2",
          "lettura:7",
          "segn1:2",
          "note:80",
          "NEW_flag_note_letturista:1",
          "nota:30",
          "NEW_lettura_forzata:1",
          "NEW_flag_georef:1",
          "latitudine:9",
          "longitudine:9",
          "cifre_nuove:1",
          "NEW_flag_cifre:1",
          "NEW_flag_nuova_matricola_vuota_norb:1",
          "NEW_nuova_matricola_vuota_norb:9",
          "NEW_flag_cartolina:1",
          "data_primo_passaggio:8",
          "data_secondo_passaggio:8",
          "ora_primo_passaggio:4",
          "ora_secondo_passaggio:4"},
         false,
         "inline:NORB"},
        {"TIBO_AM",
         {"Matricola", "NEW_fotografia", "acc", "cifre", "segn1", "pdr", "nota", "note", "codice_utente", "lettura"},
         true,
         "inline:TIBO_AM"},
        {"PALBRUZIO",
         {"codice_utente", "lettura", "segn1", "nota", "NEW_nota", "latitudine", "longitudine", "acc_nuova"},
         true,
         "OPERAZIONI_FINALI_PALBRUZIO"},
    };
    return clienti[i];
}

// The record a rule starts from. Delimited, it has one separator per field: four fields give
// ";;;;". Fixed-width, it is blank up to the furthest field end: for KYV the last field starts at
// 19 with width 1, so 19 blanks.
QString recordVuoto(const esportazione::Tracciato &t, bool delimitato, int campi)
{
    if (delimitato)
        return QString(";").repeated(campi);
    int larghezza = 0;
    for (const auto &f : t)
        larghezza = qMax(larghezza, f.tracciato_colonna - 1 + f.tracciato_len_out);
    return QString(larghezza, ' ');
}

// Reads readings of the file as the export run does for a client with rules: every column, each
// row packed into one text by the server.
bool apriBlocco(esportazione::LettureCompatte &rs, const QString &condizione, const QVariantList &parametri)
{
    // A query that returns no rows still gives the column names. It runs once, on the first call,
    // so the connection must be open by then and the table must keep its columns afterwards.
    static const QStringList nomi = [] {
        MySql::Recordset sonda;
        zt::Necessario(MySql::ApriRecordset(1, sonda, "select * from letture where 1=0"));
        return sonda.FieldNames();
    }();
    // Backquotes let a column carry the name of a reserved word.
    QStringList espressioni;
    for (const QString &n : nomi)
        espressioni << "`" + n + "`";
    // The condition ends the statement, so it can bring its own order and limit; the parameters
    // fill its question marks in order.
    return esportazione::ApriCompatto(
        rs, espressioni, nomi, "from letture where progressivo=1 and indice_file=7 and " + condizione, parametri);
}

// Reads the readings of the file a block at a time and runs both dispatchers on each record.
void RegoleSulFile(benchmark::State &state)
{
    PREPARA(state);
    const Cliente &c = cliente(int(state.range(0)));
    state.SetLabel(c.nome);
    // Without this test a client whose rule is absent would still yield a time, that of
    // dispatchers with no rule to run for it.
    if (!esportazione::RegistroRegole::Istanza().Contiene(c.bersaglio)) {
        state.SkipWithError((QString(c.nome) + ": rule not registered in this build").toStdString().c_str());
        return;
    }
    // A reference to the shared entry, not a copy: the name and type set here stay until the next
    // benchmark sets its own.
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[12];
    a.ente_nome = c.nome;
    a.file_tipo_out = c.delimitato ? 2 : 1;
    const esportazione::Tracciato t = tracciato(c.campi);
    const QString vuoto = recordVuoto(t, c.delimitato, int(c.campi.size()));
    const int n = numeroRecord();
    double secondi = 0, soloRegole = 0;
    qint64 caratteri = 0;
    for (auto _ : state) {
        QElapsedTimer tutto;
        tutto.start();
        qint64 regole = 0;
        caratteri = 0;
        // Not passed to anything; what counts is that it exists while the readings are processed.
        // AttivitaIlvo creates the same object to choose reading by range.
        const esportazione::regole::AttivitaPerIntervalli attivita;
        // The start is a sequence number, not an offset: da = 10,000 fetches readings 10,001 to
        // 20,000, so the server need not count past the earlier rows.
        for (int da = 0; da < n; da += Blocco) {
            esportazione::LettureCompatte rs;
            if (!apriBlocco(rs, "sequenza > ? order by sequenza limit ?", {da, Blocco})) {
                state.SkipWithError(MySql::UltimoErrore.toStdString().c_str());
                return;
            }
            // Started once the block is open, so this clock leaves out the query and covers the
            // loop over its rows.
            QElapsedTimer r;
            r.start();
            esportazione::RecordLettura l;
            for (; !rs.Eof(); rs.MoveNext()) {
                l.Leggi(rs);
                // Each reading starts again from the empty record, so nothing written for the one
                // before remains.
                QString record = vuoto;
                esportazione::ContestoRegola ctx{record, a, 12, "7", "GRANDE.TXT", 1, l, t, {}, {}, false};
                esportazione::OPERAZIONI_FINALI_RIGA_OUT(ctx);
                // Gets the same context after the first dispatcher, so it works on what that one
                // left in the record.
                esportazione::OPERAZIONI_FINALI_RIGA_OUT_2(ctx);
                caratteri += record.size();
            }
            regole += r.nsecsElapsed();
        }
        secondi = double(tutto.nsecsElapsed()) / 1e9;
        soloRegole = double(regole) / 1e9;
    }
    // Times are scaled to 10,000 readings to compare runs of different size: 2 seconds for 100,000
    // become 0.2.
    printf("\n%s: %d readings, read + both dispatchers %.3f s (%.3f s per 10k; dispatchers alone %.3f s per 10k), "
           "%lld characters\n",
           c.nome, n, secondi, secondi * Blocco / n, soloRegole * Blocco / n, caratteri);
    state.counters["s_per_10k"] = secondi * Blocco / n;
}

// Lets the server write the result of a select to a file and reports time and size. On false the
// benchmark is already marked as skipped and secondi and byte are unchanged, so the caller just
// returns.
bool selectIntoOutfile(benchmark::State &state, const QString &nome, const QString &colonne, const QString &resto,
                       double &secondi, qint64 &byte)
{
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        state.SkipWithError("ZUX_TEST_DB_FILES not set (run through scripts/bench)");
        return false;
    }
    const QString righe = QDir(cartellaServer).filePath(nome);
    // The server does not overwrite an existing file with INTO OUTFILE; removing it comes before
    // the clock starts.
    QFile::remove(righe);
    QElapsedTimer t;
    t.start();
    if (!MySql::EseguiQuery(1, "select " + colonne + " into outfile '" + righe + "' " + resto)) {
        state.SkipWithError(("select into outfile failed: " + MySql::UltimoErrore).toStdString().c_str());
        return false;
    }
    // Taken before the size is asked for, so that only the statement is timed.
    secondi = double(t.nsecsElapsed()) / 1e9;
    byte = QFile(righe).size();
    return true;
}

// The yardstick of the rules: the server writes every column of the same rows to a file.
void SelectIntoOutfileLetture(benchmark::State &state)
{
    PREPARA(state);
    double secondi = 0;
    qint64 byte = 0;
    // Same rows and same order as the blocks of RegoleSulFile, so the two times per 10,000 can be
    // compared.
    for (auto _ : state)
        if (!selectIntoOutfile(state, "letture_regole.txt", "*",
                               "from letture where progressivo=1 and indice_file=7 order by sequenza", secondi, byte))
            return;
    printf("\nSELECT * ... INTO OUTFILE of the same rows: %.3f s (%.3f s per 10k, %lld bytes)\n", secondi,
           secondi * Blocco / numeroRecord(), byte);
    state.counters["s_per_10k"] = secondi * Blocco / numeroRecord();
}

// Questions counts the statements of all clients since the server started, so a difference means
// something only while nobody else uses the server. Returns -1 if the counter cannot be read.
qint64 istruzioniServer()
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "show global status like 'Questions'") || rs.Eof())
        return -1;
    return rs.Txt("Value").toLongLong();
}

// ILVO on the readings that have answers: per reading (0) or per range of readings (1).
void AttivitaIlvo(benchmark::State &state)
{
    PREPARA(state);
    const bool perIntervalli = state.range(0) == 1;
    state.SetLabel(perIntervalli ? "per range of readings" : "per reading");
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[12];
    a.ente_nome = "ILVO";
    a.file_tipo_out = 2;
    const QStringList campi = {"NEW_stato",   "NEW_operatore",  "NEW_operatore1", "NEW_busta",
                               "NEW_sigillo", "NEW_descausale", "segn1"};
    const esportazione::Tracciato t = tracciato(campi);
    double secondi = 0;
    qint64 istruzioni = 0;
    QString controllo;
    for (auto _ : state) {
        esportazione::LettureCompatte rs;
        // Opened before the counter and the clock are read, so fetching the readings is in neither
        // figure.
        if (!apriBlocco(rs, "sequenza <= ? order by sequenza", {ConAttivita})) {
            state.SkipWithError(MySql::UltimoErrore.toStdString().c_str());
            return;
        }
        const qint64 prima = istruzioniServer();
        QElapsedTimer r;
        r.start();
        {
            // The optional leaves the object out altogether for reading one by one. The enclosing
            // braces destroy it before the time and the counter are taken, so its ending is
            // measured as well.
            std::optional<esportazione::regole::AttivitaPerIntervalli> attivita;
            if (perIntervalli)
                attivita.emplace();
            esportazione::RecordLettura l;
            for (; !rs.Eof(); rs.MoveNext()) {
                l.Leggi(rs);
                QString record = QString(";").repeated(int(campi.size()));
                esportazione::ContestoRegola ctx{record, a, 12, "7", "GRANDE.TXT", 1, l, t, {}, {}, false};
                esportazione::OPERAZIONI_FINALI_RIGA_OUT(ctx);
                // The last record is kept for the printed line, where the outputs of both ways can
                // be compared by eye.
                controllo = record;
            }
        }
        secondi = double(r.nsecsElapsed()) / 1e9;
        // The counter includes the query that reads it. If it shows 100 first and 20,101
        // afterwards, the rules sent 20,000 statements: 20,101 - 100 - 1.
        istruzioni = istruzioniServer() - prima - 1; // the status query itself
    }
    printf("\nILVO, %d readings with 5 answers each, %s: %.3f s, %lld statements on the server (last record %s)\n",
           ConAttivita, perIntervalli ? "answers read per range" : "answers read per reading", secondi, istruzioni,
           controllo.toUtf8().constData());
    state.counters["statements"] = double(istruzioni);
}

// The yardstick of the answers: the server writes the answers joined to their readings.
void SelectIntoOutfileAttivita(benchmark::State &state)
{
    PREPARA(state);
    double secondi = 0;
    qint64 byte = 0;
    // Each answer makes one line, and the limit on sequenza is that of AttivitaIlvo, so both cover
    // the same answers.
    for (auto _ : state)
        if (!selectIntoOutfile(state, "attivita_regole.txt", "l.id, a.act_name, a.act_description",
                               "from letture l join letture_attivita a on a.id_lettura = l.id where l.progressivo=1 "
                               "and l.sequenza <= " +
                                   QString::number(ConAttivita) + " order by l.sequenza, a.id",
                               secondi, byte))
            return;
    printf("\nSELECT ... INTO OUTFILE of the readings joined to their answers: %.3f s (%lld bytes)\n", secondi, byte);
}

} // namespace

// The argument is an index into the table of cliente.
BENCHMARK(RegoleSulFile)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(SelectIntoOutfileLetture)->Unit(benchmark::kSecond)->Iterations(1);
// 0 reads the answers for each reading, 1 by ranges.
BENCHMARK(AttivitaIlvo)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(SelectIntoOutfileAttivita)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
